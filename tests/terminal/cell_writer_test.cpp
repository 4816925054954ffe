// The cell writer's bytes, fed to a terminal emulator, must show exactly
// the machine's page 0 through its palette, update after update, in every
// colour depth; they must never carry a control of their own making from a
// cell's code, and scrolled rows must come from the terminal's scrolling.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "backends/terminal/cell_writer.h"
#include "backends/terminal/cp437.h"
#include "backends/terminal/screen_placement.h"
#include "backends/terminal/shown_cells.h"
#include "strict_terminal.h"

namespace tuvonel::terminal::testing {
namespace {

using namespace std::string_view_literals;

constexpr std::uint8_t kBox = 8 | (7 << 4);
constexpr std::uint8_t kHilite = 13 | (5 << 4);

struct Scene {
  Page page;
  Palette palette;
};

void put(Page& page, int row, int column, std::string_view text, std::uint8_t attribute) {
  for (char c : text) page.at(row, column++) = Cell{static_cast<std::uint8_t>(c), attribute};
}

// The start palette of the program (the theme BLUE).
Palette bluePalette() {
  Palette palette;
  palette.registers[8] = 14;
  palette.registers[13] = 15;
  palette.registers[7] = 1;
  palette.registers[5] = 3;
  return palette;
}

Scene menu() {
  Scene s{Page{}, bluePalette()};
  put(s.page, 24, 1, "   Use the arrow keys to move up and down. [RETURN] to select. [ESC] key to exit", 8);
  put(s.page, 5, 18, "\xC9" + std::string(36, '\xCD') + "\xBB", kBox);
  for (int row = 6; row <= 17; ++row) put(s.page, row, 18, "\xBA" + std::string(36, ' ') + "\xBA", kBox);
  put(s.page, 18, 18, "\xC8" + std::string(36, '\xCD') + "\xBC", kBox);
  put(s.page, 6, 27, "-= The main menu =-", kBox);
  put(s.page, 8, 20, "README.TXT", kHilite);
  put(s.page, 11, 20, "CHANGE COLORS", kBox);
  put(s.page, 12, 20, "CHANGE FONT", kBox);
  return s;
}

// A file of full 80-character lines, every seventh one empty.
std::string fileLine(int number) {
  if (number % 7 == 3) return std::string(80, ' ');
  std::string line = "line " + std::to_string(number) + ": ";
  while (line.size() < 80) line += static_cast<char>('a' + (line.size() * 7 + number) % 26);
  return line;
}

// The viewer with the file from line `top` on, like the program draws it.
Scene viewer(int top) {
  Scene s{Page{}, bluePalette()};
  for (int row = 1; row <= 23; ++row) put(s.page, row, 1, fileLine(top + row), kBox);
  std::string status =
      "Use arrows,(ESC) Exit | Time: 12:00:00 | Line: " + std::to_string(top) + "/200 | File: readme.txt";
  status.resize(80, ' ');
  put(s.page, 24, 1, status, kHilite);
  return s;
}

struct Step {
  const char* name;
  std::function<void(Scene&)> change;
};

const Step kSteps[] = {
    {"menu", [](Scene& s) { s = menu(); }},
    {"highlight moves down",
     [](Scene& s) {
       put(s.page, 8, 20, "README.TXT", kBox);
       put(s.page, 11, 20, "CHANGE COLORS", kHilite);
     }},
    {"palette recolours the box", [](Scene& s) { s.palette.registers[7] = 4; }},
    {"palette change to a colour already shown", [](Scene& s) { s.palette.registers[13] = 14; }},
    {"blinking cells",
     [](Scene& s) {
       for (int column = 4; column <= 20; ++column) s.page.at(24, column).attribute |= 0x80;
     }},
    {"every code in many colours",
     [](Scene& s) {
       for (int code = 0; code < 256; ++code)
         s.page.at(19 + code / 64, 1 + code % 64) =
             Cell{static_cast<std::uint8_t>(code), static_cast<std::uint8_t>((code * 37) & 0xFF)};
     }},
    {"control codes and 0x9B in text",
     // clang-format off
     [](Scene& s) { put(s.page, 23, 1, "\x1b[2J\x07\x08\x0a\x0d\x9b" "31m\x7f\x00\x1b]0;x\x07\x85"sv, 7); }},
    // clang-format on
    {"viewer opens", [](Scene& s) { s = viewer(0); }},
    {"viewer down one", [](Scene& s) { s = viewer(1); }},
    {"viewer down one again", [](Scene& s) { s = viewer(2); }},
    {"viewer page down", [](Scene& s) { s = viewer(22); }},
    {"viewer up one", [](Scene& s) { s = viewer(21); }},
    {"viewer page up", [](Scene& s) { s = viewer(1); }},
    {"viewer recoloured", [](Scene& s) { s.palette.registers[7] = 2; }},
    {"back to the menu", [](Scene& s) { s = menu(); }},
};

struct Mode {
  ColourDepth depth;
  bool utf8;
  bool backColourErase = false;  // the terminal erases in the current background
};

void PrintTo(const Mode& mode, std::ostream* out) {
  *out << static_cast<int>(mode.depth) << (mode.utf8 ? " UTF-8" : " ASCII") << (mode.backColourErase ? " bce" : "");
}

std::string modeName(const ::testing::TestParamInfo<Mode>& info) {
  const char* depth = info.param.depth == ColourDepth::direct       ? "Direct"
                      : info.param.depth == ColourDepth::indexed256 ? "Indexed256"
                                                                    : "Basic16";
  return std::string(depth) + (info.param.utf8 ? "Utf8" : "Ascii") + (info.param.backColourErase ? "Bce" : "");
}

bool sameColour(const VTermColor& shown, Rgb wanted, ColourDepth depth) {
  switch (depth) {
    case ColourDepth::direct:
      return VTERM_COLOR_IS_RGB(&shown) && shown.rgb.red == wanted.red && shown.rgb.green == wanted.green &&
             shown.rgb.blue == wanted.blue;
    case ColourDepth::indexed256: return VTERM_COLOR_IS_INDEXED(&shown) && shown.indexed.idx == nearest256(wanted);
    case ColourDepth::basic16: return VTERM_COLOR_IS_INDEXED(&shown) && shown.indexed.idx == nearest16(wanted);
    case ColourDepth::consolePalette: return false;  // not a colour: tested with the Linux console
  }
  return false;
}

// Cell by cell: character, both colours, blink, and written by a character.
// The scene's rows sit where `placement` puts them.
::testing::AssertionResult showsScene(const StrictTerminal& terminal, const Scene& scene, Mode mode,
                                      const ScreenPlacement& placement = {}) {
  int wrong = 0;
  std::string report;
  for (int row = 1; row <= placement.rows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      const Cell cell = scene.page.at(row, column);
      const StrictTerminal::Cell& shown = terminal.at(row + placement.top, column + placement.left);
      const char32_t character =
          mode.utf8 ? cp437ToPrintableUnicode(cell.code) : static_cast<char32_t>(cp437AsciiLookAlike(cell.code));
      // A blank shows no foreground: its colour and blink are not seen.
      const bool blank = character == U' ';
      const bool right =
          shown.written && shown.character == character &&
          (blank || sameColour(shown.foreground, scene.palette.colourOf(cell.attribute & 15), mode.depth)) &&
          sameColour(shown.background, scene.palette.colourOf((cell.attribute >> 4) & 7), mode.depth) &&
          (blank || shown.blink == ((cell.attribute & 0x80) != 0));
      if (!right && ++wrong <= 5)
        report += " (" + std::to_string(row) + "," + std::to_string(column) + ")" + (shown.written ? "" : " unwritten");
    }
  }
  if (wrong == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << wrong << " cells wrong, first at" << report;
}

// Only sequences the writer builds (CSI with digits, ';' and '?'; index and
// reverse index) and printable text: no C0 or C1 control from a cell.
::testing::AssertionResult onlyBuiltSequences(std::string_view bytes, bool utf8) {
  const std::string_view finals = "ABCDEFGHJLMmrhl";
  for (std::size_t i = 0; i < bytes.size();) {
    const auto b = static_cast<std::uint8_t>(bytes[i]);
    if (b == 0x1B) {
      if (i + 1 < bytes.size() && (bytes[i + 1] == 'D' || bytes[i + 1] == 'M')) {
        i += 2;
        continue;
      }
      if (i + 1 >= bytes.size() || bytes[i + 1] != '[')
        return ::testing::AssertionFailure() << "ESC without [ at " << i;
      std::size_t j = i + 2;
      while (j < bytes.size() &&
             (std::isdigit(static_cast<unsigned char>(bytes[j])) || bytes[j] == ';' || bytes[j] == '?'))
        ++j;
      if (j >= bytes.size() || finals.find(bytes[j]) == std::string_view::npos)
        return ::testing::AssertionFailure() << "unexpected sequence at " << i;
      i = j + 1;
    } else if (b < 0x20 || b == 0x7F) {
      return ::testing::AssertionFailure() << "control byte " << int(b) << " at " << i;
    } else if (b >= 0x80) {
      if (!utf8) return ::testing::AssertionFailure() << "non-ASCII byte at " << i;
      const int length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 ? 2 : 0;
      if (length == 0 || i + length > bytes.size()) return ::testing::AssertionFailure() << "bad UTF-8 at " << i;
      char32_t c = b & (0x7F >> length);
      for (int k = 1; k < length; ++k) c = (c << 6) | (static_cast<std::uint8_t>(bytes[i + k]) & 0x3F);
      if (c < 0xA0) return ::testing::AssertionFailure() << "C1 control or overlong form at " << i;
      i += static_cast<std::size_t>(length);
    } else {
      ++i;
    }
  }
  return ::testing::AssertionSuccess();
}

class CellWriterShows : public ::testing::TestWithParam<Mode> {};

TEST_P(CellWriterShows, EveryUpdateExactlyWithNoStrayControlsAndNothingForAnUnchangedScreen) {
  const Mode mode = GetParam();
  CellWriter writer(mode.depth, mode.utf8, mode.backColourErase);
  StrictTerminal terminal(kRows, kColumns, mode.backColourErase);
  Scene scene;
  for (const Step& step : kSteps) {
    SCOPED_TRACE(step.name);
    step.change(scene);
    const ShownCells cells = resolveCells(scene.page, scene.palette, mode.depth);
    const std::string bytes = writer.update(cells);
    terminal.feed(bytes);
    EXPECT_TRUE(showsScene(terminal, scene, mode));
    EXPECT_TRUE(onlyBuiltSequences(bytes, mode.utf8));
    if (!bytes.empty()) {
      EXPECT_EQ(bytes.rfind("\x1b[?2026h", 0), 0u) << "one synchronized update";
    }
    EXPECT_EQ(writer.update(cells), "");
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, CellWriterShows,
                         ::testing::Values(Mode{ColourDepth::direct, true}, Mode{ColourDepth::indexed256, true},
                                           Mode{ColourDepth::basic16, true}, Mode{ColourDepth::direct, false},
                                           Mode{ColourDepth::indexed256, true, true},
                                           Mode{ColourDepth::direct, false, true}),
                         modeName);

TEST(CellWriter, ForgettingPaintsEverythingAgainOverWhateverTheTerminalShows) {
  const Mode mode{ColourDepth::direct, true};
  CellWriter writer(mode.depth, mode.utf8);
  StrictTerminal terminal(kRows, kColumns);
  const Scene scene = menu();
  const ShownCells cells = resolveCells(scene.page, scene.palette, mode.depth);
  terminal.feed(writer.update(cells));

  terminal.feed("\x1b[41;33m\x1b[5;5HXXXX\x1b[3;70r\x1b[2S\x1b[r\x1b[0m");  // the shell drew over it
  writer.forget();
  terminal.feed(writer.update(cells));
  EXPECT_TRUE(showsScene(terminal, scene, mode));
}

// The error stop's prompt on row 25, a viewer page scrolled with it, and
// row 25 blank again: a 24-row terminal follows the newest row.
const Step kLastRowSteps[] = {
    {"viewer", [](Scene& s) { s = viewer(3); }},
    {"failure line and prompt on row 25",
     [](Scene& s) {
       put(s.page, 24, 1, "File not found in module LIB      at address 1F4A:3C07", kBox);
       put(s.page, 25, 1, "Hit any key to return to system", 7);
     }},
    {"the teletype scrolls the screen up",
     [](Scene& s) {
       for (int row = 1; row < kRows; ++row)
         for (int column = 1; column <= kColumns; ++column) s.page.at(row, column) = s.page.at(row + 1, column);
       for (int column = 1; column <= kColumns; ++column) s.page.at(kRows, column) = Cell{};
       put(s.page, 25, 1, "more", 7);
     }},
    {"row 25 blank again", [](Scene& s) { s = viewer(4); }},
    {"viewer down one", [](Scene& s) { s = viewer(5); }},
    {"prompt in another colour", [](Scene& s) { put(s.page, 25, 40, "x", kHilite); }},
    {"only its colour left", [](Scene& s) { put(s.page, 25, 40, " ", kHilite); }},
    {"back to the menu", [](Scene& s) { s = menu(); }},
};

struct Size {
  const char* name;
  int columns, rows;
};

void PrintTo(const Size& size, std::ostream* out) { *out << size.name; }

class CellWriterPlaced : public ::testing::TestWithParam<Size> {};

// The screen where the placement puts it, from the row the host picks, and
// every other cell of the terminal never written nor coloured: also on a
// terminal that erases in the current background, where the first update's
// erase may be made in a colour only when the screen fills the terminal.
TEST_P(CellWriterPlaced, ShowsTheRowsInViewCentredWithBlankBordersUpdateAfterUpdate) {
  for (const bool backColourErase : {false, true}) {
    SCOPED_TRACE(backColourErase ? "bce" : "no bce");
    const Size size = GetParam();
    const Mode mode{ColourDepth::direct, true, backColourErase};
    const ScreenPlacement placement = placeScreen(size.columns, size.rows);
    CellWriter writer(mode.depth, mode.utf8, backColourErase);
    writer.place(placement);
    StrictTerminal terminal(size.rows, size.columns, backColourErase);
    terminal.feed("left over from before\x1b[" + std::to_string(size.rows) + ";60Hand here");
    Scene scene;
    std::vector<Step> steps(std::begin(kSteps), std::end(kSteps));
    steps.insert(steps.end(), std::begin(kLastRowSteps), std::end(kLastRowSteps));
    for (const Step& step : steps) {
      SCOPED_TRACE(step.name);
      step.change(scene);
      const int firstRow = firstShownRow(scene.page, placement.rows);
      ShownCells cells = resolveCells(scene.page, scene.palette, mode.depth);
      moveToTop(cells, firstRow);
      const std::string bytes = writer.update(cells);
      terminal.feed(bytes);
      EXPECT_TRUE(onlyBuiltSequences(bytes, mode.utf8));

      Scene inView{Page{}, scene.palette};
      for (int row = 1; row <= placement.rows; ++row)
        for (int column = 1; column <= kColumns; ++column)
          inView.page.at(row, column) = scene.page.at(row + firstRow - 1, column);
      EXPECT_TRUE(showsScene(terminal, inView, mode, placement));
      int borderCellsTouched = 0;
      for (int row = 1; row <= size.rows; ++row)
        for (int column = 1; column <= size.columns; ++column) {
          const bool inScreen = row > placement.top && row <= placement.top + placement.rows &&
                                column > placement.left && column <= placement.left + kColumns;
          const StrictTerminal::Cell& cell = terminal.at(row, column);
          if (!inScreen && (cell.written || cell.erasedInColour)) ++borderCellsTouched;
        }
      EXPECT_EQ(borderCellsTouched, 0);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, CellWriterPlaced,
                         ::testing::Values(Size{"Exactly80x24", 80, 24}, Size{"Exactly80x25", 80, 25},
                                           Size{"Wider81x24", 81, 24}, Size{"Large120x40", 120, 40},
                                           Size{"Taller80x31", 80, 31}, Size{"Odd101x26", 101, 26}),
                         [](const ::testing::TestParamInfo<Size>& info) { return std::string(info.param.name); });

TEST(ScreenPlacement, CentresTheScreenAndShowsRow25OnlyWhileItHoldsSomething) {
  EXPECT_EQ(placeScreen(80, 24), (ScreenPlacement{24, 0, 0, 24, 80}));
  EXPECT_EQ(placeScreen(80, 25), (ScreenPlacement{25, 0, 0, 25, 80}));
  EXPECT_EQ(placeScreen(120, 40), (ScreenPlacement{25, 7, 20, 40, 120}));
  EXPECT_EQ(placeScreen(0, 0), ScreenPlacement{}) << "a terminal that gives no size";

  Page page;
  EXPECT_EQ(firstShownRow(page, 24), 1);
  page.at(25, 80).attribute = 0x17;  // a blank of another colour counts
  EXPECT_EQ(firstShownRow(page, 24), 2);
  EXPECT_EQ(firstShownRow(page, 25), 1);
  page.at(25, 80) = Cell{};
  page.at(25, 1).code = 'H';
  EXPECT_EQ(firstShownRow(page, 24), 2);
}

TEST(ScreenPlacement, TheTerminalsCellsUnderThePointerAreTheScreensAtItsPlace) {
  struct Case {
    const char* name;
    ScreenPlacement placement;
    int firstRow, terminalColumn, terminalRow;
    CellPosition cell;
  };
  // clang-format off
  const Case cases[] = {
      {"80x25, corners",               placeScreen(80, 25),  1, 1, 1,    {1, 1}},
      {"80x25, bottom right",          placeScreen(80, 25),  1, 80, 25,  {25, 80}},
      {"80x24 showing rows 1-24",      placeScreen(80, 24),  1, 12, 24,  {24, 12}},
      {"80x24 showing rows 2-25",      placeScreen(80, 24),  2, 12, 24,  {25, 12}},
      {"80x24 showing rows 2-25, top", placeScreen(80, 24),  2, 12, 1,   {2, 12}},
      {"centred, first cell",          placeScreen(120, 40), 1, 21, 8,   {1, 1}},
      {"centred, a menu item",         placeScreen(120, 40), 1, 60, 21,  {14, 40}},
      {"centred, the border above",    placeScreen(120, 40), 1, 5, 2,    {1, 1}},
      {"centred, the border below",    placeScreen(120, 40), 1, 119, 40, {25, 80}},
  };
  // clang-format on
  for (const Case& c : cases)
    EXPECT_EQ(screenCellAt(c.placement, c.firstRow, c.terminalColumn, c.terminalRow), c.cell) << c.name;
}

TEST(CellWriter, MovingTheViewDownOneRowScrollsTheTerminal) {
  CellWriter writer(ColourDepth::direct, true);
  writer.place(placeScreen(80, 24));
  Scene scene = viewer(3);
  writer.update(resolveCells(scene.page, scene.palette, ColourDepth::direct));
  put(scene.page, 25, 1, "Hit any key to return to system", 7);
  ShownCells cells = resolveCells(scene.page, scene.palette, ColourDepth::direct);
  moveToTop(cells, 2);
  const std::string bytes = writer.update(cells);
  EXPECT_LE(bytes.size(), 200u) << "a scroll and one new row, not a repaint";
}

// The first update follows an erase: on a terminal that erases in the
// current background the blanks of the commonest colour need no painting.
TEST(CellWriter, TheFirstUpdateOnAnErasingTerminalPaintsOnlyWhatTheEraseDidNotBlank) {
  struct Start {
    const char* name;
    Scene scene;
    std::size_t mostBytes;
  };
  const Start starts[] = {
      {"the blank page of the mode switch", Scene{Page{}, bluePalette()}, 60},
      {"the main menu", menu(), 1300},  // painted over a plain erase it is over 2000
  };
  for (const Start& start : starts) {
    SCOPED_TRACE(start.name);
    CellWriter writer(ColourDepth::indexed256, true, true);
    StrictTerminal terminal(kRows, kColumns, true);
    const std::string bytes =
        writer.update(resolveCells(start.scene.page, start.scene.palette, ColourDepth::indexed256));
    terminal.feed(bytes);
    EXPECT_TRUE(showsScene(terminal, start.scene, Mode{ColourDepth::indexed256, true, true}));
    EXPECT_LE(bytes.size(), start.mostBytes);
  }
}

// What a move costs in bytes, against the figures of programs that do the
// same on a terminal: a menu highlight about 140 bytes, a one-line scroll
// about one line of text, a page of 20 lines less than the text alone of
// all 23 rows.
TEST(CellWriter, MovesCostAboutWhatTheyChange) {
  struct Move {
    const char* name;
    Scene before, after;
    std::size_t mostBytes;
  };
  Scene moved = menu();
  put(moved.page, 8, 20, "README.TXT", kBox);
  put(moved.page, 11, 20, "CHANGE COLORS", kHilite);
  // A new theme: register 7 is the box's background and the invisible
  // foreground of the blank cells round it; only the box's 14x38 cells
  // (lines of three bytes each in UTF-8) change look.
  Scene recoloured = menu();
  recoloured.palette.registers[7] = 4;
  const Move moves[] = {
      {"menu highlight", menu(), moved, 140},
      {"theme change behind blank cells", menu(), recoloured, 1000},  // all of it would be over 2000
      {"viewer down one", viewer(5), viewer(6), 200},
      {"viewer up one", viewer(6), viewer(5), 200},
      {"viewer page down", viewer(5), viewer(25), 23 * 80},
      {"viewer page up", viewer(25), viewer(5), 23 * 80},
  };
  for (const Move& move : moves) {
    SCOPED_TRACE(move.name);
    CellWriter writer(ColourDepth::direct, true);
    writer.update(resolveCells(move.before.page, move.before.palette, ColourDepth::direct));
    EXPECT_LE(writer.update(resolveCells(move.after.page, move.after.palette, ColourDepth::direct)).size(),
              move.mostBytes);
  }
}

}  // namespace
}  // namespace tuvonel::terminal::testing
