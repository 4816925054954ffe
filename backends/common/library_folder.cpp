#include "backends/common/library_folder.h"

#include <filesystem>
#include <string_view>
#include <system_error>

#include "backends/common/quoted_text.h"
#include "console/machine/name_match.h"
#include "start_up/start_up.h"

namespace tuvonel::launch {
namespace fs = std::filesystem;

namespace {

// Shown as the user would type it: absolute, without "..".
std::string readable(const std::string& path) {
  std::error_code ignored;
  const fs::path shown = fs::weakly_canonical(fs::absolute(path, ignored), ignored);
  return shown.empty() ? path : shown.string();
}

bool isFolder(const std::string& path) {
  std::error_code ignored;
  return fs::is_directory(path, ignored);
}

}  // namespace

bool holdsStartFont(const std::string& folder) {
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (sameNameIgnoringCase(it->path().filename().string(), kStartFontFile) && it->is_regular_file(error)) return true;
  }
  return false;
}

FoundLibrary findLibrary(const LibraryPlaces& places) {
  FoundLibrary found;
  if (places.named) {
    found.tried.push_back(readable(*places.named));
    if (isFolder(*places.named)) {
      found.folder = found.tried.back();
    } else {
      found.problem = "no folder " + shellQuoted(*places.named);
    }
    return found;
  }
  std::vector<std::string> candidates{places.current};
  candidates.insert(candidates.end(), places.installed.begin(), places.installed.end());
  for (const std::string& candidate : candidates) {
    found.tried.push_back(readable(candidate));
    if (holdsStartFont(candidate)) {
      found.folder = found.tried.back();
      return found;
    }
  }
  return found;
}

std::vector<std::string> installedLibraryPlaces(const std::string& executable) {
  if (executable.empty()) return {};
  const fs::path folder = fs::path(executable).parent_path();
  return {(folder / ".." / "share" / "tuvonel" / "library").string(), (folder / "library").string()};
}

std::vector<std::string> existingLibraryPlaces(const std::string& executable) {
  std::vector<std::string> places;
  for (const std::string& place : installedLibraryPlaces(executable))
    if (isFolder(place)) places.push_back(readable(place));
  return places;
}

std::string runningExecutable() {
  std::error_code error;
  const fs::path path = fs::read_symlink("/proc/self/exe", error);
  return error ? std::string() : path.string();
}

}  // namespace tuvonel::launch
