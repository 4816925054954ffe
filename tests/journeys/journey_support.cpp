#include "journeys/journey_support.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

namespace tuvonel::testing {

ScratchFolder::ScratchFolder() : previous_(std::filesystem::current_path()) {
  std::string pattern = (std::filesystem::temp_directory_path() / "tuvonel-test-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
  std::filesystem::current_path(path_);
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  std::filesystem::current_path(previous_, ignored);
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

void ScratchFolder::write(const std::string& name, std::string_view bytes) const {
  std::ofstream out(path_ / name, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ScratchFolder::read(const std::string& name) const {
  std::ifstream in(path_ / name, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

HeadlessHost::ScriptStep look(Page& into, std::vector<std::string> keys) {
  return [&into, keys](Machine& m) {
    into = m.screen();
    for (const std::string& key : keys) m.keyboard.push(key);
  };
}

HeadlessHost::ScriptStep press(std::vector<std::string> keys) {
  return [keys](Machine& m) {
    for (const std::string& key : keys) m.keyboard.push(key);
  };
}

std::string textAt(const Page& page, int row, int column, int length) {
  std::string text;
  for (int c = column; c < column + length; ++c) text.push_back(static_cast<char>(page.at(row, c).code));
  return text;
}

std::string rowText(const Page& page, int row) { return textAt(page, row, 1, 80); }

int attributeOf(const Page& page, int row, int column, int length) {
  const int first = page.at(row, column).attribute;
  for (int c = column; c < column + length; ++c)
    if (page.at(row, c).attribute != first) return -1;
  return first;
}

std::string patternFont() {
  std::string font;
  for (int c = 0; c < 256; ++c) font.append(16, static_cast<char>(c));
  return font;
}

Journey::Journey() { folder.write("block.fnt", patternFont()); }

}  // namespace tuvonel::testing
