/*
 * Flattens the menus into one list and looks names up in it. Hits and places refer to a file by
 * its position in that list, so the order built here is also the order of the search. fileNamed()
 * wants the whole name, case aside, while nearestNames() ranks the list by edit distance.
 */
#include "backends/find/library_files.h"

#include <algorithm>
#include <cctype>

#include "console/machine/name_match.h"
#include "menus/menu_files.h"

namespace tuvonel::find {
namespace {

std::string_view trimmed(std::string_view label) {
  while (!label.empty() && label.back() == ' ') label.remove_suffix(1);
  return label;
}

std::vector<LibraryFile> listFiles() {
  std::vector<LibraryFile> files;
  files.push_back({.fileName = kReadmeFile,
                   .label = "README.TXT",
                   .menuPath = "Main menu > README.TXT",
                   .topicMenu = 0,
                   .topicItemCount = 0,
                   .item = kMainMenuReadmeItem});
  int topic = 0;
  for (const TopicMenuFiles& menu : kTopicMenus) {
    ++topic;
    int item = 0;
    for (const FileItem& file : menu.files) {
      const std::string_view label = trimmed(file.label);
      files.push_back({.fileName = file.fileName,
                       .label = label,
                       .menuPath = std::string(menu.title) + " > " + std::string(label),
                       .topicMenu = topic,
                       .topicItemCount = static_cast<int>(menu.files.size()),
                       .item = ++item});
    }
  }
  return files;
}

// Counts the insertions, deletions and replacements that turn a into b, ignoring case: mose.txt to
// MOUSE.TXT is 1. One row is enough: before pass i, row[j] holds the distance from the first i - 1
// characters of a to the first j of b, and diagonal keeps the overwritten value that the next
// column needs.
std::size_t editDistance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const bool same =
          std::tolower(static_cast<unsigned char>(a[i - 1])) == std::tolower(static_cast<unsigned char>(b[j - 1]));
      const std::size_t next = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
      diagonal = row[j];
      row[j] = next;
    }
  }
  return row[b.size()];
}

}  // namespace

const std::vector<LibraryFile>& libraryFiles() {
  // Built at the first call and not changed after, so references and positions stay valid while
  // the program runs.
  static const std::vector<LibraryFile> files = listFiles();
  return files;
}

std::size_t fileNamed(std::string_view name) {
  const std::vector<LibraryFile>& files = libraryFiles();
  for (std::size_t i = 0; i < files.size(); ++i)
    if (sameNameIgnoringCase(name, files[i].fileName) || sameNameIgnoringCase(name, files[i].label)) return i;
  // One past the last position, so a caller must test for it before indexing the list.
  return files.size();
}

std::vector<std::string_view> nearestNames(std::string_view name, std::size_t most) {
  // A name far longer than any listed one is compared by its start only.
  name = name.substr(0, 64);
  std::vector<std::pair<std::size_t, std::string_view>> ranked;
  for (const LibraryFile& file : libraryFiles()) {
    std::size_t distance = editDistance(name, file.label);
    if (file.label != file.fileName) distance = std::min(distance, editDistance(name, file.fileName));
    ranked.emplace_back(distance, file.label);
  }
  // Stable, so names equally far away keep their menu order.
  std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string_view> names;
  for (std::size_t i = 0; i < ranked.size() && i < most; ++i) names.push_back(ranked[i].second);
  return names;
}

}  // namespace tuvonel::find
