/*
 * Finds the directory entry a name refers to when its letter case may differ. resolveName splits
 * the name at either kind of slash and walks it from the folder, or from the root after a leading
 * slash; the path matchEntry returns for one component is the directory searched for the next.
 */
#include "console/machine/name_match.h"

#include <dirent.h>

#include <sys/stat.h>
#include <cerrno>

#include <optional>
#include <vector>

namespace tuvonel {
namespace {

// Folds ASCII letters only; other bytes must match exactly.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string join(const std::string& dir, std::string_view entry) {
  if (dir.empty()) return std::string(entry);
  if (dir.back() == '/') return dir + std::string(entry);
  return dir + "/" + std::string(entry);
}

bool exists(const std::string& path, bool wantDirectory) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  return !wantDirectory || S_ISDIR(st.st_mode);
}

struct Match {
  enum class Kind { found, none, unlisted } kind;
  std::string path;  // found: the entry; unlisted: the component exactly as given
};

// The entry of `dir` that `component` names. A folder that cannot be listed
// is not one without the entry.
Match matchEntry(const std::string& dir, std::string_view component, bool wantDirectory) {
  const std::string exact = join(dir, component);
  // The exact spelling wins before any listing, so it is found even in a folder that can be
  // searched but not read.
  if (exists(exact, wantDirectory)) return {Match::Kind::found, exact};
  DIR* handle = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!handle) {
    // A folder that is not there holds nothing; one that cannot be read may.
    if (errno == ENOENT || errno == ENOTDIR) return {Match::Kind::none, {}};
    return {Match::Kind::unlisted, exact};
  }
  std::optional<std::string> best;
  while (const dirent* entry = ::readdir(handle)) {
    std::string_view candidate = entry->d_name;
    if (!sameNameIgnoringCase(candidate, component)) continue;
    if (wantDirectory && !exists(join(dir, candidate), true)) continue;
    // readdir gives no fixed order, so the lowest name in byte order is taken: DATA.TXT before
    // data.txt, on every run.
    if (!best || candidate < std::string_view(*best)) best = std::string(candidate);
  }
  ::closedir(handle);
  if (!best) return {Match::Kind::none, {}};
  return {Match::Kind::found, join(dir, *best)};
}

}  // namespace

bool sameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

ResolvedName resolveName(std::string_view name, std::string_view folder) {
  std::vector<std::string_view> components;
  std::string dir(folder);
  std::size_t start = 0;
  if (!name.empty() && (name[0] == '/' || name[0] == '\\')) {
    dir = "/";
    start = 1;
  }
  for (std::size_t i = start; i <= name.size(); ++i) {
    // The end of the name closes the last component as a slash would; empty ones are dropped, so
    // a//b gives a and b.
    if (i == name.size() || name[i] == '/' || name[i] == '\\') {
      if (i > start) components.push_back(name.substr(start, i - start));
      start = i + 1;
    }
  }
  if (components.empty()) return {ResolvedName::Status::missingFile, std::string(name)};
  bool listed = true;
  for (std::size_t i = 0; i + 1 < components.size(); ++i) {
    Match matched = matchEntry(dir, components[i], true);
    if (matched.kind == Match::Kind::none) return {ResolvedName::Status::missingDirectory, {}};
    listed = listed && matched.kind == Match::Kind::found;
    dir = std::move(matched.path);
  }
  Match matched = matchEntry(dir, components.back(), false);
  if (matched.kind == Match::Kind::found) return {ResolvedName::Status::found, std::move(matched.path)};
  // After an unlisted folder a miss proves nothing, since another spelling may exist. It must not
  // be reported as missingFile, on which openBinary creates the file.
  if (!listed || matched.kind == Match::Kind::unlisted)
    return {ResolvedName::Status::unlisted, join(dir, components.back())};
  return {ResolvedName::Status::missingFile, join(dir, components.back())};
}

}  // namespace tuvonel
