#include "backends/pixels/screenshot_name.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace tuvonel::pixels {
namespace {

namespace fs = std::filesystem;

bool isFolder(const fs::path& path) {
  std::error_code error;
  return !path.empty() && fs::is_directory(path, error);
}

bool sameFolder(const fs::path& a, const fs::path& b) {
  std::error_code error;
  return !a.empty() && !b.empty() && fs::equivalent(a, b, error);
}

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// XDG_PICTURES_DIR="$HOME/Pictures" in the desktop's user-dirs.dirs.
std::string picturesDirOfUserDirs(const fs::path& file, const std::string& home) {
  std::ifstream in(file);
  const std::string key = "XDG_PICTURES_DIR=\"";
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(key, 0) != 0 || line.back() != '"') continue;
    std::string value = line.substr(key.size(), line.size() - key.size() - 1);
    if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
    return value;
  }
  return {};
}

}  // namespace

std::string screenshotName(const std::tm& t, int n) {
  char name[80];
  std::snprintf(name, sizeof name, "tuvonel-%04d%02d%02d-%02d%02d%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                t.tm_hour, t.tm_min, t.tm_sec);
  std::string text = name;
  if (n > 1) text += "-" + std::to_string(n);
  return text + ".png";
}

ScreenshotPlaces screenshotPlacesNow(const fs::path& start, const fs::path& library) {
  ScreenshotPlaces places;
  places.home = environment("HOME");
  places.picturesDir = environment("XDG_PICTURES_DIR");
  if (places.picturesDir.empty() && !places.home.empty()) {
    std::string config = environment("XDG_CONFIG_HOME");
    if (config.empty()) config = (places.home / ".config").string();
    places.picturesDir = picturesDirOfUserDirs(fs::path(config) / "user-dirs.dirs", places.home.string());
  }
  places.start = start;
  places.library = library;
  return places;
}

fs::path screenshotFolder(const ScreenshotPlaces& places) {
  const fs::path candidates[] = {places.picturesDir, places.home.empty() ? fs::path() : places.home / "Pictures",
                                 places.start, places.home};
  for (const fs::path& folder : candidates)
    if (isFolder(folder) && !sameFolder(folder, places.library)) return folder;
  return {};
}

}  // namespace tuvonel::pixels
