// The search over the library: lines as the viewer reads them, words in
// any case of the code page's letters, the order of hits, and the library
// changing under it.
#include "backends/find/library_search.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "backends/find/library_files.h"
#include "backends/find/viewer_lines.h"
#include "scratch_folder.h"
#include "test_names.h"

namespace tuvonel::find {
namespace {

using tuvonel::testing::ScratchFolder;

struct LinesCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> lines;
};

class ViewerLines : public ::testing::TestWithParam<LinesCase> {};

TEST_P(ViewerLines, AreTheLinesTheViewerStores) { EXPECT_EQ(viewerLines(GetParam().bytes), GetParam().lines); }

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Bytes, ViewerLines,
    ::testing::Values(
        LinesCase{"crlf", "a\r\nb\r\n", {"a", "b"}},
        LinesCase{"no final end", "a\r\nb", {"a", "b"}},
        LinesCase{"blank lines kept", "a\r\n\r\n\r\nb\r\n", {"a", "", "", "b"}},
        LinesCase{"a lone line feed stays in the line", "a\nb\r\nc", {"a\nb", "c"}},
        LinesCase{"a lone carriage return ends a line", "a\rb", {"a", "b"}},
        LinesCase{"a carriage return after a lone line feed stays", "a\n\rb\r\nc", {"a\n\rb", "c"}},
        LinesCase{"a zero byte parts a carriage return from its line feed", std::string("a\r\0\nb", 6), {"a", "\nb"}},
        LinesCase{"zero bytes dropped", std::string("a\0b\r\n", 5), {"ab"}},
        LinesCase{"ctrl z ends the file", "a\r\nb\x1a\r\nc\r\n", {"a", "b"}},
        LinesCase{"empty", "", {}}),
    [](const auto& info) { return tuvonel::testing::caseName(info.param.name, info.index); });
// clang-format on

TEST(ViewerLinesStore, KeepsAtMost801Lines) {
  std::string bytes;
  for (int i = 0; i < 900; ++i) bytes += "line " + std::to_string(i) + "\r\n";
  const std::vector<std::string> lines = viewerLines(bytes);
  ASSERT_EQ(lines.size(), 801u);
  EXPECT_EQ(lines.back(), "line 800");
}

TEST(Queries, SplitAtBlanksAndControlsAndFoldTheCodePagesLetters) {
  const std::optional<Query> query = queryOf(
      "  Mouse\tINT\x1b"
      "33H \x90t\x8E ");
  ASSERT_TRUE(query);
  // É (0x90) and Ä (0x8E) fold to é (0x82) and ä (0x84).
  EXPECT_EQ(query->words, (std::vector<std::string>{"mouse", "int", "33h", "\x82t\x84"}));
  EXPECT_EQ(query->phrase, "mouse int 33h \x82t\x84");
  for (const char* empty : {"", "   ", "\t\r\n", "\x1b\x01"}) EXPECT_FALSE(queryOf(empty)) << empty;
  // From UTF-8: the accented capital is the code page's, a control separates.
  const std::optional<Query> typed = queryOfUtf8("\xC3\x89t\xC3\x84\x07go");
  ASSERT_TRUE(typed);
  EXPECT_EQ(typed->words, (std::vector<std::string>{"\x82t\x84", "go"}));
}

// A small library in menu order: readme.txt (main menu), ASMTUT.TXT (first
// topic), MOUSE.TXT (Keys & Mouse). Line 0 of each is never shown.
class SmallLibrary : public ::testing::Test {
 protected:
  SmallLibrary() {
    folder.write("MOUSE.TXT", "MOUSE.TXT\r\nthe mouse button\r\nbutton of the mouse\r\n");
    folder.write("ASMTUT.TXT", "mouse button\r\nno\r\nMOUSE, then BUTTON\r\n");
    folder.write("readme.txt", "readme\r\nButton mouse\r\n");
  }
  std::vector<std::string> found(std::string_view words) {
    std::vector<std::string> places;
    for (const Hit& hit : searchLibrary(folder.path().string(), *queryOf(words)))
      places.push_back(std::string(libraryFiles()[hit.file].fileName) + ":" + std::to_string(hit.line));
    return places;
  }
  ScratchFolder folder{{.enter = false}};
};

TEST_F(SmallLibrary, PhraseHitsComeFirstThenMenuOrderThenLines) {
  // Line 0 of ASMTUT.TXT holds the phrase but the viewer never shows it.
  EXPECT_EQ(found("MOUSE button"),
            (std::vector<std::string>{"MOUSE.TXT:0", "readme.txt:0", "ASMTUT.TXT:1", "MOUSE.TXT:1"}));
  EXPECT_EQ(found("nothing-here"), std::vector<std::string>{});
}

TEST_F(SmallLibrary, AFileGoneOrTurnedIntoAFolderGivesNoHits) {
  std::filesystem::remove(folder.path() / "MOUSE.TXT");
  std::filesystem::create_directory(folder.path() / "MOUSE.TXT");
  std::filesystem::remove(folder.path() / "readme.txt");
  EXPECT_EQ(found("mouse button"), (std::vector<std::string>{"ASMTUT.TXT:1"}));
}

// The files are kept between searches, and read again once they change.
TEST_F(SmallLibrary, AFileChangedOrRemovedBetweenSearchesIsSeenAsItIsNow) {
  EXPECT_EQ(found("button of"), (std::vector<std::string>{"MOUSE.TXT:1"}));
  folder.write("MOUSE.TXT", "MOUSE.TXT\r\nfirst\r\nsecond\r\nthe button of it all\r\n");
  EXPECT_EQ(found("button of"), (std::vector<std::string>{"MOUSE.TXT:2"}));
  folder.write("MOUSE.TXT", "MOUSE.TXT\r\nfirst\r\nsecond\r\nThe Button Of it all\r\n");  // the same size
  std::filesystem::last_write_time(folder.path() / "MOUSE.TXT",
                                   std::filesystem::file_time_type::clock::now() + std::chrono::seconds(5));
  EXPECT_EQ(searchLibrary(folder.path().string(), *queryOf("button of")).front().text, "The Button Of it all");
  std::filesystem::remove(folder.path() / "MOUSE.TXT");
  EXPECT_EQ(found("button of"), std::vector<std::string>{});
}

TEST_F(SmallLibrary, NamesAreFoundInAnyCaseAndByTheLabelTheMenuShows) {
  EXPECT_EQ(libraryFiles()[fileNamed("mouse.txt")].fileName, "MOUSE.TXT");
  EXPECT_EQ(libraryFiles()[fileNamed("optimiz5.txt")].fileName, "OPTIMI~1.TXT");
  EXPECT_EQ(libraryFiles()[fileNamed("Color2.TXT")].fileName, "COLORS.txt");
  EXPECT_EQ(libraryFiles()[fileNamed("README.TXT")].menuPath, "Main menu > README.TXT");
  EXPECT_EQ(libraryFiles()[fileNamed("MOUSE.TXT")].menuPath, "Keys & Mouse > MOUSE.TXT");
  EXPECT_EQ(fileNamed("BLOCK.FNT"), libraryFiles().size());
  EXPECT_EQ(nearestNames("MOUSE.TX").front(), "MOUSE.TXT");
}

TEST(MatchedSpans, AreMergedWhereWordsOverlap) {
  const std::optional<Query> query = queryOf("in int");
  EXPECT_EQ(matchedSpans("Print INT 33h", *query), (std::vector<std::pair<std::size_t, std::size_t>>{{2, 5}, {6, 9}}));
}

}  // namespace
}  // namespace tuvonel::find
