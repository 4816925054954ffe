#include "backends/pixels/screenshot_name.h"

#include <cstdio>

namespace tuvonel::pixels {

std::string screenshotName(const std::tm& t) {
  char name[64];
  std::snprintf(name, sizeof name, "tuvonel-%04d%02d%02d-%02d%02d%02d.png", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                t.tm_hour, t.tm_min, t.tm_sec);
  return name;
}

std::filesystem::path freeScreenshotPath(const std::filesystem::path& folder, const std::tm& localTime) {
  const std::string name = screenshotName(localTime);
  std::filesystem::path path = folder / name;
  const std::string stem = name.substr(0, name.size() - 4);
  for (int n = 2; std::filesystem::exists(path); ++n) path = folder / (stem + "-" + std::to_string(n) + ".png");
  return path;
}

}  // namespace tuvonel::pixels
