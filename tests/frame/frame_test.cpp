// The one frame every display shows: when it changes, which rows moved and
// which cells a display must draw again, overlays (the mouse cursor first)
// kept apart from the scroll, and the one picture kept equal to the screen.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "backends/frame/frame.h"
#include "backends/frame/moved_rows.h"
#include "backends/pixels/text_renderer.h"
#include "console/machine/machine.h"
#include "test_names.h"

namespace tuvonel::frame {
namespace {

using pixels::kCellHeight;
using pixels::kCellWidth;
using pixels::Picture;

// The half frame puts the time inside the frame, not on its edge, so a frame number stands for one
// phase: atFrame(16) is 16.5 frames after the clock's zero.
TimePoint atFrame(std::int64_t frame) { return TimePoint{} + frame * FrameClock::kFrame + FrameClock::kFrame / 2; }

// A viewer's screen: 23 lines of distinct text from `firstLine`, a status line.
void showLines(Machine& m, int firstLine) {
  // This mode stays in force until a test changes it, as FrameWayOut does with
  // setMode(modeAtStart).
  m.videoMode = kTextModeNoBurst;
  for (int row = 1; row <= 23; ++row) {
    // The number makes each row unlike the others, so a scroll can be found in one way. Raising
    // `firstLine` by one puts on row 1 what row 2 held.
    const std::string text = "line " + std::to_string(firstLine + row) + " of the text, distinct";
    // Columns count from 1 and the string from 0. Spaces fill the rest of the row, so nothing of
    // an earlier text is left behind it.
    for (int column = 1; column <= kColumns; ++column)
      m.screen().at(row, column) =
          Cell{column <= int(text.size()) ? std::uint8_t(text[column - 1]) : std::uint8_t(' '), 0x1E};
  }
  // The status line is the same for every `firstLine` and so stays put when the text above it
  // scrolls. Row 25 is not written.
  for (int column = 1; column <= kColumns; ++column) m.screen().at(24, column) = Cell{'=', 0x70};
}

// Screen cells count from 1, damage from 0: a first row and a number of rows, then the first and
// last column, both included. cell(11, 41) is {{10, 1}, 40, 40}.
Damage cell(int row, int column) { return Damage{{row - 1, 1}, column - 1, column - 1}; }

struct ChangeCase {
  const char* name;
  std::function<void(Machine&)> change;
  // Whether the change alters what is seen, and so whether the next update must report damage.
  bool draws;
};

class FrameChanges : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(FrameChanges, ReportOnlyWhatChangedThePicture) {
  const ChangeCase& c = GetParam();
  auto machine = std::make_unique<Machine>();
  Frame frame;
  // This update also sets the state the next one is compared with, so what is reported after
  // `change` comes from `change` alone.
  EXPECT_FALSE(frame.update(*machine, atFrame(0)).empty()) << "the first frame is always drawn";
  c.change(*machine);
  EXPECT_EQ(!frame.update(*machine, atFrame(1)).empty(), c.draws) << c.name;
  EXPECT_TRUE(frame.update(*machine, atFrame(2)).empty()) << c.name << ": shown once, then unchanged";
}

// The pairs set a change the screen shows against one it does not. Glyph rows are indexed by code
// * kGlyphRows + row, so the space's fifth row alters a blank screen, while entry 4095 and palette
// register 9 belong to nothing on it.
INSTANTIATE_TEST_SUITE_P(
    Changes, FrameChanges,
    ::testing::Values(ChangeCase{"nothing", [](Machine&) {}, false},
                      ChangeCase{"a character", [](Machine& m) { m.screen().at(25, 80).code = 'x'; }, true},
                      ChangeCase{"an attribute", [](Machine& m) { m.screen().at(1, 1).attribute = 0x1F; }, true},
                      ChangeCase{"a palette register shown", [](Machine& m) { m.palette.registers[0] = 1; }, true},
                      ChangeCase{"a palette register not shown", [](Machine& m) { m.palette.registers[9] = 14; },
                                 false},
                      ChangeCase{"a glyph shown", [](Machine& m) { m.glyphs.rows[' ' * kGlyphRows + 4] ^= 1; }, true},
                      ChangeCase{"a glyph not shown", [](Machine& m) { m.glyphs.rows[4095] ^= 1; }, false},
                      ChangeCase{"another page", [](Machine& m) { m.pages[1].at(1, 1).code = 'x'; }, false},
                      ChangeCase{"the print position", [](Machine& m) { m.print.row = 7; }, false},
                      ChangeCase{"the mouse cursor shown", [](Machine& m) { m.pointer.moveTo(3, 3); }, true},
                      ChangeCase{"a wheel turn", [](Machine& m) { m.pointer.wheel(1); }, false}),
    [](const auto& info) { return testing::caseName(info.param.name, info.index); });

TEST(FrameGlyphs, ANewGlyphRedrawsOnlyTheRowsThatShowIt) {
  auto machine = std::make_unique<Machine>();
  machine->screen().at(7, 3).code = 'A';
  Frame frame;
  frame.update(*machine, atFrame(0));
  machine->glyphs.rows['A' * kGlyphRows + 3] ^= 0xFF;
  const FrameChange& change = frame.update(*machine, atFrame(1));
  // The 'A' stands in one cell, row 7, column 3, but a changed glyph damages its whole row: index
  // 6, columns 0 to 79.
  EXPECT_EQ(change.inPlace, (std::vector<Damage>{Damage{{6, 1}, 0, kColumns - 1}}));
  EXPECT_EQ(frame.picture().pixels, pixels::renderText(frame.shown(), frame.palette(), frame.glyphs()).pixels);
}

// The times fit a blink that turns every 16 frames: 17 and 31 share a phase, 32 and 40 the next,
// 50 lies in the one after, and 64 begins another.
TEST(FrameBlink, RedrawsAtBlinkTurnsOnlyTheRowsThatBlink) {
  auto machine = std::make_unique<Machine>();
  Frame frame;
  frame.update(*machine, atFrame(0));
  EXPECT_TRUE(frame.update(*machine, atFrame(16)).empty()) << "nothing blinks";
  // With nothing blinking there is no time at which a waiting display would have to wake.
  EXPECT_EQ(frame.nextChange(atFrame(16)), std::nullopt);

  // In a text attribute 0x80 is the blink bit; the 0x0F left is bright white on black.
  machine->screen().at(5, 5) = Cell{'B', 0x8F};
  EXPECT_FALSE(frame.update(*machine, atFrame(17)).empty());
  // The answer is the edge of the turn itself, frame 32 exactly, though the question is asked in
  // the middle of frame 17.
  EXPECT_EQ(frame.nextChange(atFrame(17)), TimePoint{} + 32 * FrameClock::kFrame);
  EXPECT_TRUE(frame.update(*machine, atFrame(31)).empty()) << "same phase";
  EXPECT_EQ(frame.update(*machine, atFrame(32)).inPlace, (std::vector<Damage>{Damage{{4, 1}, 0, kColumns - 1}}));
  EXPECT_TRUE(frame.turnBlink(atFrame(40)).empty());
  EXPECT_FALSE(frame.turnBlink(atFrame(50)).empty()) << "a turn found while waiting, without a new frame";

  // The picture is in the phase last taken: frame 50 hides the cell.
  for (int line = 0; line < kCellHeight; ++line)
    for (int column = 0; column < kCellWidth; ++column)
      ASSERT_EQ(frame.picture().at(4 * kCellWidth + column, 4 * kCellHeight + line), (Rgb{0, 0, 0}));
  frame.turnBlink(atFrame(64));
  // A glyph has both ink and background, so one white pixel anywhere in the cell is enough.
  bool lit = false;
  for (int line = 0; line < kCellHeight; ++line)
    for (int column = 0; column < kCellWidth; ++column)
      lit = lit || frame.picture().at(4 * kCellWidth + column, 4 * kCellHeight + line) == Rgb{255, 255, 255};
  EXPECT_TRUE(lit) << "the B shows in white again";
}

// The mouse cursor is drawn over the frame, not into the rows compared for
// a scroll: with it over the text a scroll is still one move, and what is
// left to draw is the row scrolled in and the cursor's two cells.
// The viewer's screen shown, with the mouse cursor on row 10, column 40.
class FramePointer : public ::testing::Test {
 protected:
  FramePointer() {
    showLines(*machine, 0);
    machine->pointer.moveTo(10, 40);
    // Text and cursor are taken here as frame 0, so a test's first update, at frame 1, reports
    // just what the test did.
    frame.update(*machine, atFrame(0));
  }
  std::unique_ptr<Machine> machine = std::make_unique<Machine>();
  Frame frame;
};

TEST_F(FramePointer, AScrollUnderTheCursorIsOneMoveAndTheCursorTwoCells) {
  showLines(*machine, 1);  // a wheel step: one line on
  const FrameChange& change = frame.update(*machine, atFrame(1));
  ASSERT_TRUE(change.moved);
  EXPECT_EQ(*change.moved, (RowMove{0, 21, 1, 22}));
  // The cursor's old cell, row index 9, is carried up to 8 by the move and must be cleaned; the
  // cursor itself is still at 9. The two join into one block of two rows.
  EXPECT_EQ(change.afterMove, (std::vector<Damage>{Damage{{8, 2}, 39, 39}, Damage{{22, 1}, 0, kColumns - 1}}))
      << "the cursor's cell as moved, its cell now, and the line scrolled in";
  EXPECT_EQ(frame.picture().pixels, pixels::renderText(frame.shown(), frame.palette(), frame.glyphs()).pixels)
      << "the picture, moved and partly drawn, is the screen";
}

TEST_F(FramePointer, AMoveDamagesTheTwoCellsAndAMoveWithinACellNothing) {
  machine->pointer.moveTo(11, 41);
  const FrameChange& change = frame.update(*machine, atFrame(1));
  EXPECT_FALSE(change.moved);
  // The old cell (9, 39) and the new one (10, 40) touch at a corner and are reported as one 2 x 2
  // block.
  EXPECT_EQ(change.inPlace, (std::vector<Damage>{Damage{{9, 2}, 39, 40}}));
  // The XOR with 0x77 flips the three colour bits of ink and background and leaves brightness and
  // blink alone: 0x1E becomes 0x69.
  EXPECT_EQ(frame.shown().at(11, 41).attribute, 0x1E ^ 0x77);
  EXPECT_EQ(frame.shown().at(10, 40).attribute, 0x1E);
  EXPECT_EQ(frame.page().at(11, 41).attribute, 0x1E) << "the page itself is the machine's";
  machine->pointer.moveTo(11, 41);
  EXPECT_TRUE(frame.update(*machine, atFrame(2)).empty());
  machine->pointer.hideCursor();
  EXPECT_EQ(frame.update(*machine, atFrame(3)).inPlace, (std::vector<Damage>{cell(11, 41)}));
}

TEST(FramePointerLeftOut, ATextTerminalsFrameLeavesTheCursorToTheTerminal) {
  auto machine = std::make_unique<Machine>();
  // The same pointer move counts as a change in FrameChanges, where the frame draws the cursor
  // itself.
  Frame frame(FrameOptions{.pointerCursor = false, .picture = false});
  frame.update(*machine, atFrame(0));
  machine->pointer.moveTo(3, 3);
  EXPECT_TRUE(frame.update(*machine, atFrame(1)).empty());
}

// A host's own overlay (a find box, marked words) damages only its cells,
// when it comes and when it goes, and lies over the mouse cursor's layer order.
TEST(FrameOverlay, AHostsCellsDamageOnlyThemselves) {
  auto machine = std::make_unique<Machine>();
  showLines(*machine, 0);
  Frame frame;
  frame.update(*machine, atFrame(0));
  frame.setOverlay(OverlayLayer::find, {OverlayCell{{25, 3}, 'F', 0x4F}, OverlayCell{{25, 4}, 'i', 0x4F}});
  EXPECT_EQ(frame.update(*machine, atFrame(1)).inPlace, (std::vector<Damage>{Damage{{24, 1}, 2, 3}}));
  EXPECT_EQ(frame.shown().at(25, 3), (Cell{'F', 0x4F}));
  // showLines leaves row 25 alone, so the page still holds an empty cell under the overlay.
  EXPECT_EQ(frame.page().at(25, 3), Cell{});
  frame.setOverlay(OverlayLayer::marks, {OverlayCell{{5, 1}, std::nullopt, 0x2E}});
  EXPECT_EQ(frame.update(*machine, atFrame(2)).inPlace, (std::vector<Damage>{cell(5, 1)}));
  EXPECT_EQ(frame.shown().at(5, 1), (Cell{'l', 0x2E})) << "the text kept, the colours marked";
  // An empty list takes the layer away. The marks layer stays, and its cell is not reported again.
  frame.setOverlay(OverlayLayer::find, {});
  EXPECT_EQ(frame.update(*machine, atFrame(3)).inPlace, (std::vector<Damage>{Damage{{24, 1}, 2, 3}}));
  EXPECT_EQ(frame.picture().pixels, pixels::renderText(frame.shown(), frame.palette(), frame.glyphs()).pixels);
}

TEST(FrameWayOut, TheCommandLinesScreenAfterTheProgramIsNotTaken) {
  auto machine = std::make_unique<Machine>();
  Frame frame;
  EXPECT_FALSE(frame.update(*machine, atFrame(0)).empty()) << "before the program: shown as any";
  showLines(*machine, 0);
  EXPECT_FALSE(frame.update(*machine, atFrame(1)).empty());
  machine->setMode(machine->modeAtStart);
  EXPECT_TRUE(frame.update(*machine, atFrame(2)).empty()) << "the way out brings that screen back itself";
  EXPECT_EQ(frame.shown().at(1, 1).code, 'l');
}

struct MoveCase {
  const char* name;
  int firstLineAfter;  // the screen shows lines from 0, then from this
  std::optional<RowMove> move;
};

TEST(MovedRows, FindsTheViewersScrollBothWaysAndNothingElse) {
  // clang-format off
  const MoveCase cases[] = {
      {"one line on",     1,  RowMove{0, 21, 1, 22}},
      {"three lines on",  3,  RowMove{0, 19, 3, 20}},
      {"one line back",   -1, RowMove{1, 22, -1, 22}},
      {"twenty lines on", 20, RowMove{0, 2, 20, 3}},
      {"the same",        0,  std::nullopt},
      {"far away",        40, std::nullopt},
  };
  // clang-format on
  for (const MoveCase& c : cases) {
    Machine before, after;
    showLines(before, 0);
    showLines(after, c.firstLineAfter);
    EXPECT_EQ(movedRows(before.screen(), after.screen()), c.move) << c.name;
  }
}

TEST(MovedRows, AppliedAsATerminalScrollsBlankingWhatComesIn) {
  Machine m;
  showLines(m, 0);
  // A copy, so the machine's screen keeps the text from before the move to compare with.
  Page page = m.screen();
  applyMove(page, RowMove{0, 21, 1, 22}, Cell{'?', 7});
  // Column 6 is the first digit after "line ", so row 1 goes from '1' to '2'.
  EXPECT_EQ(page.at(1, 6).code, m.screen().at(2, 6).code);
  EXPECT_EQ(page.at(22, 6).code, m.screen().at(23, 6).code);
  // Row 23 gave its text to row 22 and receives none, so it takes the blank cell passed in.
  EXPECT_EQ(page.at(23, 6), (Cell{'?', 7}));
  EXPECT_EQ(page.at(24, 1), m.screen().at(24, 1)) << "outside the region";
}

}  // namespace
}  // namespace tuvonel::frame
