#include "backends/common/library_folder.h"

#include <dirent.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string_view>

#include "backends/common/quoted_text.h"
#include "console/machine/name_match.h"
#include "start_up/start_up.h"

// The lookup is written on the POSIX calls rather than std::filesystem:
// that lives in a part of the C++ runtime the program uses for nothing
// else, and running it once at start kept 128 kB more of it resident.
namespace tuvonel::launch {

namespace {

// "/" and its parts joined without "." and with ".." taken back: the path as
// written, for what does not exist.
std::string withoutDots(std::string_view path) {
  std::string out;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path.remove_prefix(slash == std::string_view::npos ? path.size() : slash + 1);
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      out.resize(out.empty() ? 0 : out.rfind('/'));
      continue;
    }
    out += '/';
    out += part;
  }
  return out.empty() ? "/" : out;
}

std::string realPathOf(const std::string& path) {
  const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
  return real ? std::string(real.get()) : std::string();
}

bool isFolder(const std::string& path) {
  struct stat about {};
  return ::stat(path.c_str(), &about) == 0 && S_ISDIR(about.st_mode);
}

}  // namespace

// Shown as the user would type it: absolute, links resolved as far as the
// path exists, without "." and "..".
std::string readablePath(const std::string& path) {
  if (path.empty()) return path;
  std::string absolute = path;
  if (path.front() != '/') {
    const std::unique_ptr<char, decltype(&std::free)> here(::getcwd(nullptr, 0), &std::free);
    if (!here) return path;
    absolute = std::string(here.get()) + "/" + path;
  }
  // The longest leading part that exists, resolved; the rest as written.
  std::string head = absolute, tail;
  while (true) {
    const std::string real = realPathOf(head);
    if (!real.empty()) return tail.empty() ? real : withoutDots(real + "/" + tail);
    const auto slash = head.rfind('/');
    if (slash == 0 || slash == std::string::npos) break;
    tail = head.substr(slash + 1) + (tail.empty() ? "" : "/" + tail);
    head.resize(slash);
  }
  return withoutDots(absolute);
}

bool holdsStartFont(const std::string& folder) {
  struct Closes {
    void operator()(DIR* listing) const { ::closedir(listing); }
  };
  const std::unique_ptr<DIR, Closes> listing(::opendir(folder.c_str()));
  if (!listing) return false;
  while (const dirent* entry = ::readdir(listing.get())) {
    if (!sameNameIgnoringCase(entry->d_name, kStartFontFile)) continue;
    struct stat about {};
    if (::stat((folder + "/" + entry->d_name).c_str(), &about) == 0 && S_ISREG(about.st_mode)) return true;
  }
  return false;
}

FoundLibrary findLibrary(const LibraryPlaces& places) {
  FoundLibrary found;
  if (places.named) {
    found.tried.push_back(readablePath(*places.named));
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
    found.tried.push_back(readablePath(candidate));
    if (holdsStartFont(candidate)) {
      found.folder = found.tried.back();
      return found;
    }
  }
  return found;
}

std::vector<std::string> installedLibraryPlaces(const std::string& executable) {
  if (executable.empty()) return {};
  const auto slash = executable.rfind('/');
  // The folder with its slash: "" beside a bare name, "/" at the root.
  const std::string folder = slash == std::string::npos ? "" : executable.substr(0, slash + 1);
  return {folder + "../share/tuvonel/library", folder + "library"};
}

std::vector<std::string> existingLibraryPlaces(const std::string& executable) {
  std::vector<std::string> places;
  for (const std::string& place : installedLibraryPlaces(executable))
    if (isFolder(place)) places.push_back(readablePath(place));
  return places;
}

std::string runningExecutable() {
  char path[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path);
  return length <= 0 || length == static_cast<ssize_t>(sizeof path)
             ? std::string()
             : std::string(path, static_cast<std::size_t>(length));
}

}  // namespace tuvonel::launch
