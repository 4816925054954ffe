// The code map of docs/internals.md names only paths the tree holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tuvonel::testing {
namespace {

namespace fs = std::filesystem;

// The code block under "## How it is built": one entry a line, a name field
// indented under the folder it belongs to, then its description; lines
// indented as far as the descriptions continue one.
std::vector<std::string> codeMapLines(const fs::path& page) {
  std::ifstream in(page);
  std::vector<std::string> lines;
  std::string line;
  bool inSection = false, inBlock = false;
  while (std::getline(in, line)) {
    if (line.starts_with("## ")) inSection = line == "## How it is built";
    if (!inSection) continue;
    if (line.starts_with("```")) {
      if (inBlock) break;
      inBlock = true;
      continue;
    }
    if (inBlock) lines.push_back(line);
  }
  return lines;
}

// "a.*": some file of that stem; "a/": a folder; else the file itself.
bool exists(const fs::path& folder, const std::string& name) {
  if (name.ends_with(".*")) {
    const std::string stem = name.substr(0, name.size() - 1);
    const fs::path dir = (folder / stem).parent_path();
    const std::string prefix = fs::path(stem).filename().string();
    if (!fs::is_directory(dir)) return false;
    for (const auto& entry : fs::directory_iterator(dir))
      if (entry.path().filename().string().starts_with(prefix)) return true;
    return false;
  }
  return name.ends_with('/') ? fs::is_directory(folder / name) : fs::exists(folder / name);
}

TEST(CodeMap, EveryPathTheCodeMapNamesExists) {
  const fs::path root = TUVONEL_SOURCE_DIR;
  const std::vector<std::string> lines = codeMapLines(root / "docs" / "internals.md");
  ASSERT_GT(lines.size(), 10u) << "no code map found in docs/internals.md";
  constexpr std::size_t kDescriptionColumn = 30;
  std::vector<std::string> parents;  // the folder entry at each depth of indent
  for (const std::string& line : lines) {
    const std::size_t indent = line.find_first_not_of(' ');
    if (indent == std::string::npos || indent >= kDescriptionColumn) continue;
    const std::size_t depth = indent / 2;
    parents.resize(depth);
    fs::path folder = root;
    for (const std::string& parent : parents) folder /= parent;
    // The names: the first word, and more while a word ends in a comma.
    std::string first;
    std::stringstream words(line.substr(indent));
    for (std::string name; words >> name;) {
      const bool more = name.ends_with(',');
      if (more || name.ends_with(':')) name.pop_back();
      if (first.empty()) first = name;
      EXPECT_TRUE(exists(folder, name)) << "docs/internals.md's code map names "
                                        << (folder / name).lexically_relative(root) << ", which does not exist";
      if (!more) break;
    }
    parents.push_back(first.ends_with('/') ? first : "");
  }
}

}  // namespace
}  // namespace tuvonel::testing
