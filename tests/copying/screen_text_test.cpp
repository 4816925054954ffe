// What a copy takes: cells, the screen, the viewed file, as UTF-8 of what
// code page 437 shows; and the clipboard sequence that carries it to a
// terminal.
#include <gtest/gtest.h>

#include <string>

#include "backends/common/copy_keys.h"
#include "backends/common/screen_text.h"
#include "backends/keys/bios_keys.h"
#include "backends/terminal/clipboard_sequence.h"
#include "scratch_folder.h"
#include "test_names.h"

namespace tuvonel::copying {
namespace {

// The codes go into one row with no wrap, so they must fit between column and its end. Attributes
// stay as they are. A text with a zero code needs a string_view with an explicit length.
void put(Page& page, int row, int column, std::string_view codes) {
  for (char c : codes) page.at(row, column++).code = static_cast<std::uint8_t>(c);
}

// Both ends belong to the selection, and from may lie after to, as in a backwards drag.
struct CellsCase {
  const char* name;
  CellPosition from, to;
  std::string expected;
};

// gtest finds this by the argument's type and prints the name in messages; without it a failing
// case would be shown as raw bytes.
void PrintTo(const CellsCase& c, std::ostream* out) { *out << c.name; }

class CellsText : public ::testing::TestWithParam<CellsCase> {};

TEST_P(CellsText, TakesTheCellsInReadingOrderWithoutTrailingBlanks) {
  Page page;
  put(page, 2, 3, "\xC9\xCD\xBB box");                    // double frame, then text
  put(page, 3, 1, std::string_view("one\0two\xFF ", 9));  // codes 0 and 255 show blank
  put(page, 4, 70, "\x01\x0A end");                       // the graphic forms of control codes
  // The case over rows starts at the b in column 7 of row 2, takes row 3 whole and row 4 up to
  // column 72. Row 4 has 69 blanks before the pictures in columns 70 and 71, and these stay
  // because only trailing blanks are dropped.
  const CellsCase& c = GetParam();
  EXPECT_EQ(cellsText(page, c.from, c.to), c.expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Selections, CellsText, ::testing::Values(
    CellsCase{"one cell", {2, 3}, {2, 3}, "╔"},
    CellsCase{"part of a row, trailing blanks dropped", {2, 3}, {2, 20}, "╔═╗ box"},
    CellsCase{"dragged backwards", {2, 20}, {2, 3}, "╔═╗ box"},
    CellsCase{"blank-showing codes as spaces", {3, 1}, {3, 80}, "one two"},
    CellsCase{"over rows, to each row's end but the last", {2, 7}, {4, 72}, "box\none two\n" + std::string(69, ' ') + "☺◙"},
    CellsCase{"control codes as their pictures", {4, 70}, {4, 80}, "☺◙ end"}),
    [](const auto& info) { return testing::caseName(info.param.name, info.index); });
// clang-format on

TEST(ScreenText, IsEveryRowWithTheBlankOnesAtTheEndLeftOut) {
  Page page;
  put(page, 2, 1, "  title   ");
  put(page, 4, 5, "\xB0\xB1\xB2");
  // Blank rows 1 and 3 stay as empty lines since text follows them, and the rows after 4 are left
  // out. Leading blanks are kept. A page with nothing on it gives an empty string, not even a line
  // end.
  EXPECT_EQ(screenText(page), "\n  title\n\n    ░▒▓\n");
  EXPECT_EQ(screenText(Page{}), "");
}

// The name is read up to the blanks that fill the row. The menu has text in the same row 24 but no
// file field, and the last page has the field but in row 10, so neither gives a name.
TEST(ViewedFileName, ComesFromTheViewersStatusLineOnly) {
  Page viewer;
  put(viewer, 24, 1, "Use arrows,(ESC) Exit | Time: 12:00:00 | Line:  0 / 40 | File: OPTIMI~1.TXT    ");
  EXPECT_EQ(viewedFileName(viewer), "OPTIMI~1.TXT");
  Page menu;
  put(menu, 24, 1, "   Use the arrow keys to move up and down. [RETURN] to select. [ESC] key to exit");
  EXPECT_EQ(viewedFileName(menu), std::nullopt);
  Page text;  // a viewer line that merely mentions a file field
  put(text, 10, 1, "Use arrows,(ESC) Exit | Time: 12:00:00 | File: x");
  EXPECT_EQ(viewedFileName(text), std::nullopt);
}

TEST(FileText, IsTheWholeFileAsTheViewerReadsItFoundInAnyCase) {
  // The folder is not made the current one, so the file can be found only through the folder
  // argument.
  testing::ScratchFolder folder({.prefix = "tuvonel-copy", .enter = false});
  std::string lines;
  for (int i = 0; i < 1000; ++i) lines += "line " + std::to_string(i) + "  \r\n";  // past the viewer's 801
  folder.write("LONG.TXT", "\xDB block\r\n" + lines);
  const std::optional<std::string> text = fileText(folder.path().string(), "long.txt");
  ASSERT_TRUE(text);
  EXPECT_TRUE(text->starts_with("█ block\nline 0\nline 1\n")) << text->substr(0, 40);
  // The two blanks and the carriage return before each line feed are gone, which is why the last
  // line ends right after its number.
  EXPECT_TRUE(text->ends_with("\nline 999\n"));
  EXPECT_EQ(fileText(folder.path().string(), "missing.txt"), std::nullopt);
  const std::optional<std::string> cut = fileText(folder.path().string(), "long.txt", 20);
  ASSERT_TRUE(cut);
  // The limit of 20 is not the exact size of the result, because the one byte 0xDB becomes three
  // in UTF-8; the check leaves room for that.
  EXPECT_LT(cut->size(), 30u) << "cut at the bound, within a line";
}

// The screen key works on any page, while the file key needs a file name from a viewer's status
// line and gives nullopt without one.
TEST(CopyKeys, AreCtrlF6AndCtrlF7AndTakeNothingOutsideTheViewer) {
  EXPECT_EQ(kCopyScreenKey, keys::biosKey(keys::PcKey::f6, keys::Modifier::ctrl));
  EXPECT_EQ(kCopyFileKey, keys::biosKey(keys::PcKey::f7, keys::Modifier::ctrl));
  Machine machine;
  put(machine.screen(), 1, 1, "hello");
  EXPECT_EQ(textToCopy(kCopyScreenKey, machine), "hello\n");
  EXPECT_EQ(textToCopy(kCopyFileKey, machine), std::nullopt);
  EXPECT_EQ(textToCopy(std::string("\0\x3F", 2), machine), std::nullopt) << "F5 is no copy key";
}

TEST(ClipboardSequence, IsOsc52WithBase64) {
  // RFC 4648's test vectors.
  const std::pair<const char*, const char*> vectors[] = {{"", ""},
                                                         {"f", "Zg=="},
                                                         {"fo", "Zm8="},
                                                         {"foo", "Zm9v"},
                                                         {"foob", "Zm9vYg=="},
                                                         {"fooba", "Zm9vYmE="},
                                                         {"foobar", "Zm9vYmFy"}};
  for (const auto& [plain, encoded] : vectors) EXPECT_EQ(terminal::base64Of(plain), encoded) << plain;
  // Bytes above 0x7F must count as unsigned, or their sign would spill into the neighbouring
  // digits. Two bytes give three digits and one padding sign.
  EXPECT_EQ(terminal::base64Of("\xFF\xFE"), "//4=");
  // The c names the clipboard as the target, aGk= is "hi" in Base64, and the bell code 0x07 ends
  // the sequence.
  EXPECT_EQ(terminal::clipboardSequence("hi"), "\x1b]52;c;aGk=\x07");
}

}  // namespace
}  // namespace tuvonel::copying
