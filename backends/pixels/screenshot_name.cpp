/*
 * Builds screenshot file names and chooses the folder they go in. screenshotPlacesNow gathers the
 * candidates from the environment and the desktop's settings, and screenshotFolder then tests them
 * in order of preference against the file system as it is at that moment.
 */
#include "backends/pixels/screenshot_name.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <system_error>

#include "backends/pixels/user_dirs.h"

namespace tuvonel::pixels {
namespace {

namespace fs = std::filesystem;

// A folder a new file can be made in: existing alone is not enough (a
// read-only pictures folder would cost the shot though home can be written).
bool isWritableFolder(const fs::path& path) {
  std::error_code error;
  // Making a file needs search permission on the folder as well as write permission. The
  // error_code form reports a failed lookup as false instead of throwing.
  return !path.empty() && fs::is_directory(path, error) && ::access(path.c_str(), W_OK | X_OK) == 0;
}

bool sameFolder(const fs::path& a, const fs::path& b) {
  std::error_code error;
  // Compares the folders themselves, not their spelling, so a link to the library counts as the
  // library. If the comparison fails, the answer is false.
  return !a.empty() && !b.empty() && fs::equivalent(a, b, error);
}

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  // An unset variable and an empty one look the same to the callers.
  return value ? value : "";
}

std::string picturesDirOfUserDirs(const fs::path& file, const std::string& home) {
  const std::optional<std::string> text = readSmallRegularFile(file, kUserDirsMostBytes);
  return text ? userDirOf(*text, "XDG_PICTURES_DIR", home) : std::string();
}

}  // namespace

std::string screenshotName(const std::tm& t, int n) {
  char name[80];
  // tm counts years from 1900 and months from 0, so a tm_year of 100 and a tm_mon of 0 print as
  // 200001.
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
  // The environment wins; the settings file is read only when the variable gives nothing and home
  // is known, as home is handed on to the lookup.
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
  // With home empty, joining would give the relative path "Pictures", which means a folder under
  // the current directory; an empty path is passed over instead.
  const fs::path candidates[] = {places.picturesDir, places.home.empty() ? fs::path() : places.home / "Pictures",
                                 places.start, places.home};
  for (const fs::path& folder : candidates)
    if (isWritableFolder(folder) && !sameFolder(folder, places.library)) return folder;
  return {};
}

}  // namespace tuvonel::pixels
