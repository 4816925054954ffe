// The printing algorithm: wrapping, line ends, scrolling and control codes.
#include "console/machine/printer.h"
#include "test_names.h"

#include <gtest/gtest.h>

#include <string>

namespace tuvonel {
namespace {

// The printer works on the fixture's own page, state and bells, so a test can change the state
// between two prints and the printer follows. Members are initialised in the order they are
// declared, so printer has to stay below the three it is given.
class PrinterTest : public ::testing::Test {
 protected:
  Page page;
  PrintState state;
  std::uint64_t bells = 0;
  Printer printer{page, state, bells};

  void at(int row, int column) {
    state.row = row;
    state.column = column;
  }
  // The caller must keep column + length - 1 within the 80 columns.
  std::string text(int row, int column, int length) {
    std::string s;
    for (int c = column; c < column + length; ++c) s.push_back(static_cast<char>(page.at(row, c).code));
    return s;
  }
};

// The 80th character leaves the column at 81 with the wrap still pending, and the line end uses up
// that wrap instead of adding a second one. Two advances from row 24 would pass row 25 and scroll,
// and the T in row 2 would move up to row 1.
TEST_F(PrinterTest, EightyCharactersWithLineEndAdvanceOneRowOnly) {
  state.top = 1;
  state.bottom = 25;
  at(24, 1);
  page.at(2, 1).code = 'T';
  printer.print(std::string(80, 'x'), true);
  EXPECT_EQ(state.row, 25);
  EXPECT_EQ(state.column, 1);
  EXPECT_EQ(page.at(2, 1).code, 'T');  // nothing scrolled
  EXPECT_EQ(text(24, 1, 80), std::string(80, 'x'));
}

TEST_F(PrinterTest, LineEndOnTheBottomRowScrollsThePrintAreaOnly) {
  state.top = 3;
  state.bottom = 5;
  // Each row is marked with its own number, so the digits show afterwards where every row went: 4
  // moves to row 3, 5 to row 4, and 3 is lost.
  for (int row = 1; row <= 6; ++row) page.at(row, 1).code = static_cast<std::uint8_t>('0' + row);
  state.attribute = 0x4E;
  at(5, 10);
  printer.lineEnd();
  EXPECT_EQ(state.row, 5);
  EXPECT_EQ(state.column, 1);
  EXPECT_EQ(page.at(2, 1).code, '2');  // above the area: untouched
  EXPECT_EQ(page.at(3, 1).code, '4');
  EXPECT_EQ(page.at(4, 1).code, '5');
  EXPECT_EQ(page.at(5, 1).code, ' ');
  EXPECT_EQ(page.at(5, 1).attribute, 0x4E);  // blanked in the current attribute
  EXPECT_EQ(page.at(6, 1).code, '6');        // below the area: untouched
}

TEST_F(PrinterTest, AStringTooLongForTheRestOfTheRowStartsOnTheNext) {
  state.bottom = 25;
  at(3, 75);
  printer.print("abcdefgh", false);  // 8 > 6 cells left
  EXPECT_EQ(text(4, 1, 8), "abcdefgh");
  EXPECT_EQ(page.at(3, 75).code, ' ');
  // At column 1 a fresh row would give no more room, so the text is split: 80 letters fill row 6
  // and 5 go to row 7.
  at(6, 1);
  printer.print(std::string(85, 'y'), false);  // from column 1 it just wraps
  EXPECT_EQ(text(6, 1, 80), std::string(80, 'y'));
  EXPECT_EQ(text(7, 1, 5), "yyyyy");
}

// The a goes to column 79 and the b to column 80. Column 81 is therefore a valid resting state
// that means a full row, and code reading the state must not use it as a cell.
TEST_F(PrinterTest, PendingWrapMovesOnlyWhenTheNextCharacterComes) {
  state.bottom = 25;
  at(2, 79);
  printer.print("ab", false);
  EXPECT_EQ(state.row, 2);
  EXPECT_EQ(state.column, 81);
  printer.print("c", false);  // no cell left: a line end first
  EXPECT_EQ(page.at(3, 1).code, 'c');
}

struct ControlCase {
  const char* name;
  // Some literals in the table are split after a hex code, because a following letter c or b would
  // be read as one more hex digit.
  std::string text;
  int startColumn;
  int row, column;      // position after printing
  std::string rowText;  // row 2, columns 1-12, after printing
};

class PrinterControls : public PrinterTest, public ::testing::WithParamInterface<ControlCase> {};

// In "a\tb" the a fills column 1, the tab blanks columns 2-8 and the b lands on the stop at 9,
// leaving column 10. In "ab\x1d" "c" the step left goes from 3 to 2, so the c replaces the b.
TEST_P(PrinterControls, ActInsteadOfShowing) {
  const ControlCase& c = GetParam();
  state.top = 2;
  state.bottom = 10;
  // The dots tell a cell that was blanked from one that was only passed over: a tab leaves spaces
  // behind it, cursor right leaves the dot.
  for (int column = 1; column <= 12; ++column) page.at(2, column).code = '.';
  at(2, c.startColumn);
  printer.print(c.text, false);
  EXPECT_EQ(state.row, c.row) << c.name;
  EXPECT_EQ(state.column, c.column) << c.name;
  EXPECT_EQ(text(2, 1, 12), c.rowText) << c.name;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Codes, PrinterControls,
    ::testing::Values(ControlCase{"tab to the next stop", "a\tb", 1, 2, 10, "a       b..."},
                      ControlCase{"tab on a stop moves a whole stop", "\t", 9, 2, 17, "........    "},
                      ControlCase{"line feed", "a\nb", 1, 3, 2, "a..........."},
                      ControlCase{"carriage return", "a\rb", 1, 3, 2, "a..........."},
                      ControlCase{"home of the print area", "ab\x0b" "c", 5, 2, 2, "c...ab......"},
                      ControlCase{"form feed blanks the area", "ab\x0c" "c", 5, 2, 2, "c           "},
                      ControlCase{"cursor right", "a\x1c" "b", 1, 2, 4, "a.b........."},
                      ControlCase{"cursor left", "ab\x1d" "c", 1, 2, 3, "ac.........."},
                      ControlCase{"cursor up stays in the area", "\x1e" "a", 3, 2, 4, "..a........."},
                      ControlCase{"cursor down", "\x1f" "a", 3, 3, 4, "............"},
                      ControlCase{"glyph codes show", std::string("\x01\x08\x1b", 3), 1, 2, 4, std::string("\x01\x08\x1b", 3) + "........."}),
                         testing::CaseNamed());
// clang-format on

TEST_F(PrinterTest, BellCountsAndWritesNothing) {
  at(1, 1);
  printer.print("\a", false);
  EXPECT_EQ(bells, 1u);
  EXPECT_EQ(state.column, 1);
  EXPECT_EQ(page.at(1, 1).code, ' ');
}

}  // namespace
}  // namespace tuvonel

namespace tuvonel {
namespace {

// Row 25 lies below the area 1-10. Up from there must not reach row 24, and left from column 1
// must not wrap back to column 80 of row 24.
TEST_F(PrinterTest, CursorMovesFromRow25BelowANarrowedAreaStayOnRow25) {
  state.top = 1;
  state.bottom = 10;
  // clang-format off
  for (const char* moves : {"\x1e" "A", "\x1d" "B"}) {
    // clang-format on
    at(25, 1);
    printer.print(moves, false);
    EXPECT_EQ(state.row, 25);
    EXPECT_EQ(page.at(24, 1).code, ' ');
    EXPECT_EQ(page.at(24, 80).code, ' ');
  }
  // Both rounds start at 25, 1 and print there, so the B of the second has replaced the A of the
  // first.
  EXPECT_EQ(page.at(25, 1).code, 'B');
}

}  // namespace
}  // namespace tuvonel
