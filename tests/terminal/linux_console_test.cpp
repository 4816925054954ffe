// The text display on the Linux console: cells written as the console's
// direct-to-font characters in attribute colours the console's own palette
// shows, and the palette entries set by escape sequence. Read back on a
// terminal emulator that keeps the intensity apart from the colour, as the
// console does (90-97 there are bold plus 30-37, and bold stays).
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "backends/terminal/cell_writer.h"
#include "backends/terminal/linux_console/vt_console.h"
#include "backends/terminal/screen_placement.h"
#include "backends/terminal/shown_cells.h"
#include "strict_terminal.h"

namespace tuvonel::terminal::testing {
namespace {

// The attribute colour the console shows for an ANSI colour index and bold.
int consoleAttributeColour(const VTermColor& colour, bool bold) {
  EXPECT_TRUE(VTERM_COLOR_IS_INDEXED(&colour));
  const int ansi = colour.indexed.idx;
  const int low = ansi & 7, bright = (ansi & 8) || bold ? 8 : 0;
  return bright | ((low & 1) << 2) | (low & 2) | ((low & 4) >> 2);
}

// Every code, every foreground after every other (bright after dark and dark
// after bright), backgrounds 0-7, blinking and not.
Page everyCodeAndColour() {
  Page page;
  for (int i = 0; i < kRows * kColumns; ++i)
    page.cells[i] = Cell{static_cast<std::uint8_t>(i & 0xFF), static_cast<std::uint8_t>((i * 23) & 0xFF)};
  return page;
}

TEST(LinuxConsole, CellsShowTheirOwnGlyphAndAttributeColours) {
  const Page page = everyCodeAndColour();
  CellWriter writer(ColourDepth::consolePalette, false);
  writer.useGlyphs(VtConsole::glyphs());
  writer.place(placeScreen(kColumns, kRows));
  StrictTerminal terminal(kRows, kColumns);
  terminal.feed(writer.update(resolveCells(page, Palette{}, ColourDepth::consolePalette)));
  for (int row = 1; row <= kRows; ++row)
    for (int column = 1; column <= kColumns; ++column) {
      const Cell cell = page.at(row, column);
      const StrictTerminal::Cell& shown = terminal.at(row, column);
      SCOPED_TRACE(::testing::Message() << "row " << row << ", column " << column << ", code " << int(cell.code));
      EXPECT_EQ(shown.character, cell.code == ' ' ? U' ' : char32_t{0xF000} + cell.code);
      EXPECT_EQ(consoleAttributeColour(shown.background, false), cell.background());
      EXPECT_EQ(shown.blink, cell.blinks());
      if (cell.code != ' ') {
        EXPECT_EQ(consoleAttributeColour(shown.foreground, shown.bold), cell.foreground());
      }
    }
}

TEST(LinuxConsole, APaletteChangeRewritesNoCell) {
  const Page page = everyCodeAndColour();
  CellWriter writer(ColourDepth::consolePalette, false);
  writer.useGlyphs(VtConsole::glyphs());
  writer.place(placeScreen(kColumns, kRows));
  writer.update(resolveCells(page, Palette{}, ColourDepth::consolePalette));
  Palette fire;
  fire.registers[8] = 14;
  fire.registers[13] = 6;
  fire.registers[7] = 4;
  fire.registers[5] = 0;
  EXPECT_EQ(writer.update(resolveCells(page, fire, ColourDepth::consolePalette)), "");
}

TEST(LinuxConsole, PaletteEntriesAreSetInAnsiOrderOnlyWhereTheyChanged) {
  const Palette vga;
  const std::string all = consolePaletteBytes(vga, nullptr);
  EXPECT_EQ(all.size(), 16u * 10u);
  // Attribute 1, blue, is ANSI 4; 6 the VGA's brown; 9 light blue.
  EXPECT_NE(all.find("\x1b]P40000aa"), std::string::npos);
  EXPECT_NE(all.find("\x1b]P3aa5500"), std::string::npos);
  EXPECT_NE(all.find("\x1b]Pc5555ff"), std::string::npos);
  EXPECT_NE(all.find("\x1b]Pfffffff"), std::string::npos);

  struct Case {
    int attribute, value;
    const char* bytes;
  };
  // clang-format off
  const Case cases[] = {
      {1, 4, "\x1b]P4aa0000"},    // blue's entry made red
      {4, 1, "\x1b]P10000aa"},    // and red's blue
      {8, 14, "\x1b]P8aaaa55"},   // the start palette's frame colour
      {13, 15, "\x1b]Pdaaaaff"},
      {7, 7, ""},                 // unchanged
  };
  // clang-format on
  for (const Case& c : cases) {
    Palette changed = vga;
    changed.registers[c.attribute] = static_cast<std::uint8_t>(c.value);
    EXPECT_EQ(consolePaletteBytes(changed, &vga), c.bytes) << c.attribute;
  }
}

TEST(LinuxConsole, NotTakenElsewhere) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  const int pty = ::open(ptsname(master), O_RDWR | O_NOCTTY);
  ASSERT_GE(pty, 0);
  EXPECT_EQ(VtConsole::open(pty, "linux"), nullptr);  // TERM says so, the terminal does not answer
  EXPECT_EQ(VtConsole::open(pty, "xterm-256color"), nullptr);
  EXPECT_EQ(VtConsole::open(pty, nullptr), nullptr);
  ::close(pty);
  ::close(master);
}

}  // namespace
}  // namespace tuvonel::terminal::testing
