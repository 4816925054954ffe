// readme.txt is the help of every edition: it says nothing that only holds
// in a source tree, names what each edition offers, and lists every file
// the menus open with what it covers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "menus/menu_files.h"
#include "test_names.h"

namespace tuvonel {
namespace {

std::string lowerCase(std::string text) {
  // Taking the character as unsigned matters: tolower is undefined for negative values, which
  // bytes above 127 have where char is signed.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// Carriage returns are dropped, so the tests see the same text whichever line ends the file has.
// Line feeds stay, so a phrase broken over two lines is not found. A file that cannot be opened
// gives an empty text, which fails ReadmeSays but not ReadmeNeverSays.
std::string readmeText() {
  std::ifstream in(std::filesystem::path(TUVONEL_BUILT_LIBRARY) / "readme.txt", std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  std::string text = all.str();
  std::erase(text, '\r');
  return text;
}

// Shared by two suites with opposite meanings: words that must be absent in ReadmeNeverSays, and
// words that must be present in ReadmeSays.
struct Phrase {
  const char* name;
  const char* words;
};

// GoogleTest finds this by the argument's type when it prints a parameter, so it has to stay in
// the namespace of Phrase.
void PrintTo(const Phrase& p, std::ostream* out) { *out << p.words; }

class ReadmeNeverSays : public ::testing::TestWithParam<Phrase> {};

TEST_P(ReadmeNeverSays, WhatOnlyHoldsInASourceTree) {
  // Both sides are put in lower case, so the phrase "cmake" also catches "CMake" at the start of a
  // sentence.
  EXPECT_EQ(lowerCase(readmeText()).find(lowerCase(GetParam().words)), std::string::npos) << GetParam().words;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Help, ReadmeNeverSays, ::testing::Values(
    Phrase{"a make target", "make run"},
    Phrase{"rebuilding", "rebuild"},
    Phrase{"make at all", "with make"},
    Phrase{"cmake", "cmake"},
    Phrase{"the build folder", "build/library"},
    Phrase{"a relative binary", "../tuvonel"},
    Phrase{"changing folder", "cd build"},
    Phrase{"installing packages", "apt-get"},
    Phrase{"the converter's path", "tools/fontconv"},
    Phrase{"rows a terminal needs no more", "25 rows"},
    Phrase{"starting in the library", "start it in the library folder"},
    Phrase{"starting in the library, said otherwise", "started in, so start it"}),
    [](const auto& info) { return testing::caseName(info.param.name, info.index); });
// clang-format on

class ReadmeSays : public ::testing::TestWithParam<Phrase> {};

TEST_P(ReadmeSays, WhatEveryEditionOffers) {
  // Case counts here, and so do spaces: "Ctrl+F " ends in one so that "Ctrl+F5" or "Ctrl+F6"
  // cannot stand in for it.
  EXPECT_NE(readmeText().find(GetParam().words), std::string::npos) << GetParam().words;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Help, ReadmeSays, ::testing::Values(
    Phrase{"the terminal", "In a terminal: tuvonel"},
    Phrase{"pictures in a terminal", "tuvonel --pixels"},
    Phrase{"the window", "tuvonel-window"},
    Phrase{"the browser", "web browser"},
    Phrase{"a phone", "phone"},
    Phrase{"the Linux console", "Linux console"},
    Phrase{"where fonts are seen", "The fonts can be seen where Tuvonel draws the screen itself"},
    Phrase{"the wheel", "the wheel"},
    Phrase{"touch", "a tap is a click"},
    Phrase{"a long press", "long press"},
    Phrase{"the on-screen keys", "on-screen keys"},
    Phrase{"full screen", "Alt+Enter"},
    Phrase{"the screenshot key", "Ctrl+F5"},
    Phrase{"finding", "Ctrl+F "},
    Phrase{"the next hit", "Ctrl+G"},
    Phrase{"copying the screen", "Ctrl+F6"},
    Phrase{"copying the file", "Ctrl+F7"},
    Phrase{"selecting cells", "Shift"},
    Phrase{"the manual page", "man tuvonel"},
    Phrase{"the command line's help", "tuvonel --help"},
    Phrase{"the README", "README.md"}),
    [](const auto& info) { return testing::caseName(info.param.name, info.index); });
// clang-format on

// The line of the topic list that names `file`, as the menu spells it.
std::string topicLine(const std::string& text, std::string_view file) {
  // Two spaces before the name and one after it pick out an entry of the list. A mention inside a
  // sentence, after a single space, is passed over, and SCROLL.TXT does not match the line of
  // SCROLL2.TXT. The first such line wins, and an empty result means there is none.
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);)
    if (line.find(std::string("  ") + std::string(file) + " ") != std::string::npos) return line;
  return {};
}

// The subject has to stand on the same line as the file name, because topicLine returns one line
// and not what continues it.
struct Topic {
  const char* file;
  const char* subject;
};

void PrintTo(const Topic& t, std::ostream* out) { *out << t.file << ": " << t.subject; }

class ReadmeTopicList : public ::testing::TestWithParam<Topic> {};

TEST_P(ReadmeTopicList, NamesWhatEachFileCovers) {
  const std::string line = topicLine(readmeText(), GetParam().file);
  // Stops here when the file has no entry, so the failure says that and not that a subject is
  // missing from an empty line.
  ASSERT_FALSE(line.empty()) << GetParam().file << " is not in the topic list";
  EXPECT_NE(line.find(GetParam().subject), std::string::npos) << line;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Help, ReadmeTopicList, ::testing::Values(
    Topic{"MEM.TXT", "EMS and XMS"},
    Topic{"BIOS.TXT", "VESA"},
    Topic{"FLICKER.TXT", "timer"},
    Topic{"STUFF2.TXT", "PCX"},
    Topic{"SCROLL.TXT", "split screen"},
    Topic{"SCROLL2.TXT", "split screen"},
    Topic{"CLIPING.TXT", "lines and circles"}),
    [](const auto& info) { return testing::caseName(info.param.file, info.index); });
// clang-format on

// Each file a tutorial menu opens is named, its stem for the examples.
TEST(ReadmeTopicList, NamesEveryFileOfTheTutorialMenus) {
  const std::string text = readmeText();
  // The menu tables are separate arrays; as spans they share one type, and a single loop can go
  // through them. A new tutorial menu has to be added to this list to be checked.
  for (std::span<const FileItem> table :
       {std::span<const FileItem>(kAsmFiles), std::span<const FileItem>(kGraphicsFiles),
        std::span<const FileItem>(kKeysMouseFiles), std::span<const FileItem>(kExampleFiles)})
    for (const FileItem& file : table) {
      std::string name(file.fileName);
      // Only the BASIC examples lose their extension: demo.bas is looked for as DEMO, while a .TXT
      // file keeps its full name.
      if (name.ends_with(".BAS") || name.ends_with(".bas")) name.resize(name.size() - 4);
      const std::string upper = [&] {
        std::string s = name;
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
        return s;
      }();
      // Only the file's name was put in upper case, not the text, so readme.txt has to spell it in
      // capitals. It may stand anywhere in the text, not just in the topic list.
      EXPECT_NE(text.find(upper), std::string::npos) << file.fileName << " is not named in readme.txt";
    }
}

}  // namespace
}  // namespace tuvonel
