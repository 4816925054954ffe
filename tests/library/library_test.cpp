// The library as built: every file a menu names is there, opens in the
// viewer and keeps the format the viewer needs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "backends/headless/headless_host.h"
#include "console/console.h"
#include "console/machine/name_match.h"
#include "console/session.h"
#include "journeys/journey_support.h"
#include "menus/menu_files.h"
#include "start_up/start_up.h"
#include "viewer/view_file.h"

namespace tuvonel {
namespace {

// Every name the menus pass to the viewer, spelt as they pass it, from the
// menus' own tables.
std::vector<std::string> menuTexts() {
  // The tables differ in length, so spans let one loop walk them all. The fonts are not in this
  // list: they are no texts, and LibraryFonts checks them on its own.
  std::vector<std::string> names = {std::string(kReadmeFile)};
  for (std::span<const FileItem> table :
       {std::span<const FileItem>(kAsmFiles), std::span<const FileItem>(kGraphicsFiles),
        std::span<const FileItem>(kKeysMouseFiles), std::span<const FileItem>(kExampleFiles)})
    for (const FileItem& file : table) names.emplace_back(file.fileName);
  return names;
}

std::string contents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

class Library : public ::testing::TestWithParam<std::string> {
 protected:
  static std::filesystem::path built() { return TUVONEL_BUILT_LIBRARY; }
};

// The name is resolved with the library as the current folder, as when a menu passes it on, and
// the bytes are then checked as stored, without newline translation.
TEST_P(Library, FileExistsAndKeepsTheViewersFormat) {
  const std::string name = GetParam();
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(built());
  ResolvedName found = resolveName(name);
  // Restored before the assertion, which leaves the test at once when it fails and would leave
  // later tests in the wrong folder.
  std::filesystem::current_path(previous);
  ASSERT_EQ(found.status, ResolvedName::Status::found) << name << " is missing from " << built();

  const std::string bytes = contents(built() / found.path);
  // Must stop the test: with no bytes, size() - 2 below would wrap round to a huge position.
  ASSERT_FALSE(bytes.empty()) << name;
  EXPECT_EQ(bytes.find('\t'), std::string::npos) << name << ": tab";
  EXPECT_EQ(bytes.find('\0'), std::string::npos) << name << ": NUL";
  EXPECT_EQ(bytes.find('\x1a'), std::string::npos) << name << ": Ctrl-Z";
  ASSERT_EQ(bytes.substr(bytes.size() - 2), "\r\n") << name << ": the last line has no CR LF";
  int lines = 0;
  std::size_t start = 0;
  // Each turn takes one line and steps over its CR LF. For "ab\r\ncd\r\n" start goes 0, 4, 8, and
  // 8 is the size, so the loop ends with two lines. Because the text ends in CR LF, no remainder
  // is left over.
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    ASSERT_NE(end, std::string::npos) << name;
    const std::string line = bytes.substr(start, end - start);
    EXPECT_LE(line.size(), 80u) << name << " line " << lines;
    // The line was cut at the first CR LF, so a CR or LF found inside it stands alone.
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << name << " line " << lines << ": stray CR or LF";
    ++lines;
    start = end + 2;
  }
  EXPECT_LE(lines, 801) << name;
  EXPECT_GE(lines, 25) << name << ": too short to be a real text";
}

TEST_P(Library, OpensInTheViewer) {
  const std::string name = GetParam();
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(built());
  Machine machine;
  HeadlessHost host;
  host.setInteractive(false);
  std::string status;
  // Reads row 24 while the viewer is still on the screen, then pushes Esc so that the viewer has a
  // key to leave on.
  host.then([&](Machine& m) {
    for (int column = 1; column <= 80; ++column) status.push_back(static_cast<char>(m.screen().at(24, column).code));
    m.keyboard.push("\x1b");
  });
  const int code = runOnConsole(machine, host, [&] {
    setUpScreen();
    viewFile(name);
  });
  std::filesystem::current_path(previous);
  EXPECT_EQ(code, 0) << name << ": " << host.standardOutput();
  // The space after the name matters: without it, a longer name that merely begins with this one
  // would pass too.
  EXPECT_NE(status.find("| File: " + name + " "), std::string::npos) << status;
}

INSTANTIATE_TEST_SUITE_P(EveryMenuFile, Library, ::testing::ValuesIn(menuTexts()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           // GoogleTest takes only letters, digits and underscores here, so
                           // "a-b.txt" becomes "a_b_txt". Names differing only in punctuation
                           // would clash, and duplicates are refused.
                           std::string id;
                           for (char c : info.param)
                             id.push_back(std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
                           return id;
                         });

// Every font the font menu loads was built into the library, whole.
TEST(LibraryFonts, EveryFontOfTheMenuIsThereWithAllItsGlyphs) {
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(TUVONEL_BUILT_LIBRARY);
  for (const FileItem& font : kFontFiles) {
    const ResolvedName found = resolveName(font.fileName);
    ASSERT_EQ(found.status, ResolvedName::Status::found) << font.fileName;
    // The path is looked up from the current folder, so this has to come before the folder is
    // restored. An exact size catches a font cut short as well as one with extra bytes.
    EXPECT_EQ(std::filesystem::file_size(found.path), 4096u) << font.fileName;
  }
  std::filesystem::current_path(previous);
}

}  // namespace
}  // namespace tuvonel
