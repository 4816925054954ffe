// Deciding when the window draws: only on a change of screen, palette or
// glyphs, or a blink turn with a blinking cell on the screen.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "backends/pixels/shown_screen.h"
#include "console/machine/machine.h"
#include "test_names.h"

namespace tuvonel::pixels {
namespace {

// Runs a ShownScreen against a fresh Machine at chosen frame times and checks when it asks for a
// redraw. Each test first calls update once, since that call records the state later calls compare
// with; then it changes the machine and updates again. The blink test goes on to draw the picture
// and look at its dots, and the pointer test reads the cells about to be shown. Times lie half a
// frame past the frame's start, so rounding cannot move them into a neighbouring frame.
TimePoint atFrame(std::int64_t frame) { return TimePoint{} + frame * FrameClock::kFrame + FrameClock::kFrame / 2; }

struct ChangeCase {
  const char* name;
  std::function<void(Machine&)> change;
  bool draws;
};

class ShownScreenChanges : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(ShownScreenChanges, DrawsOnlyWhatChangedThePicture) {
  const ChangeCase& c = GetParam();
  auto machine = std::make_unique<Machine>();
  ShownScreen shown;
  EXPECT_TRUE(shown.update(*machine, atFrame(0))) << "the first frame is always drawn";
  // The change comes between two updates, so the second sees it as a difference from the first.
  // Frames 0 to 2 lie in one blink phase of sixteen frames, so no blink turn can cause a draw
  // here.
  c.change(*machine);
  EXPECT_EQ(shown.update(*machine, atFrame(1)), c.draws) << c.name;
  EXPECT_FALSE(shown.update(*machine, atFrame(2))) << c.name << ": shown once, then unchanged";
}

// The cases take the far ends of the tables: cell 25,80 is the last on the page, and glyph row
// 4095 = 255 * 16 + 15 is the bottom row of code 255. Page 1, the print position and the wheel
// change the machine but not the picture.
INSTANTIATE_TEST_SUITE_P(
    Changes, ShownScreenChanges,
    ::testing::Values(ChangeCase{"nothing", [](Machine&) {}, false},
                      ChangeCase{"a character", [](Machine& m) { m.screen().at(25, 80).code = 'x'; }, true},
                      ChangeCase{"an attribute", [](Machine& m) { m.screen().at(1, 1).attribute = 0x1F; }, true},
                      ChangeCase{"a palette register", [](Machine& m) { m.palette.registers[8] = 14; }, true},
                      ChangeCase{"one glyph row", [](Machine& m) { m.glyphs.rows[4095] ^= 1; }, true},
                      ChangeCase{"another page", [](Machine& m) { m.pages[1].at(1, 1).code = 'x'; }, false},
                      ChangeCase{"the print position", [](Machine& m) { m.print.row = 7; }, false},
                      ChangeCase{"the mouse cursor shown", [](Machine& m) { m.pointer.moveTo(3, 3); }, true},
                      ChangeCase{"a wheel turn", [](Machine& m) { m.pointer.wheel(1); }, false}),
    [](const auto& info) { return testing::caseName(info.param.name, info.index); });

TEST(ShownScreenBlink, RedrawsAtBlinkTurnsOnlyWithABlinkingCellShown) {
  auto machine = std::make_unique<Machine>();
  ShownScreen shown;
  shown.update(*machine, atFrame(0));
  // Frame 16 starts the hidden phase, so the phase has turned, yet without a blinking cell the
  // picture stays the same.
  EXPECT_FALSE(shown.update(*machine, atFrame(16))) << "nothing blinks";
  EXPECT_EQ(shown.nextChange(atFrame(16)), std::nullopt);

  // Attribute 0x8F is the blink bit with foreground 15 on background 0.
  machine->screen().at(5, 5) = Cell{'B', 0x8F};
  EXPECT_TRUE(shown.update(*machine, atFrame(17)));
  // Frame 17 is in the hidden phase, 16 to 31, so the next turn is at the start of frame 32.
  EXPECT_EQ(shown.nextChange(atFrame(17)), TimePoint{} + 32 * FrameClock::kFrame);
  EXPECT_FALSE(shown.update(*machine, atFrame(31))) << "same phase";
  EXPECT_TRUE(shown.update(*machine, atFrame(32))) << "shown again";
  // Frame 40 is still in the shown phase taken at 32; frame 50 is past the turn at 48.
  EXPECT_FALSE(shown.blinkTurned(atFrame(40)));
  EXPECT_TRUE(shown.blinkTurned(atFrame(50))) << "a turn found while waiting, without a new frame";

  // The picture drawn is in the phase last taken: frame 50 hides the cell.
  Picture picture;
  shown.draw(picture);
  for (int line = 0; line < kCellHeight; ++line)
    for (int column = 0; column < kCellWidth; ++column)
      ASSERT_EQ(picture.at(4 * kCellWidth + column, 4 * kCellHeight + line), (Rgb{0, 0, 0}));
  // Called for its effect: frame 64 begins a shown phase, and the next draw uses it without
  // another update.
  shown.blinkTurned(atFrame(64));
  shown.draw(picture);
  bool lit = false;
  for (int line = 0; line < kCellHeight; ++line)
    for (int column = 0; column < kCellWidth; ++column)
      lit = lit || picture.at(4 * kCellWidth + column, 4 * kCellHeight + line) == Rgb{255, 255, 255};
  EXPECT_TRUE(lit) << "the B shows in white again";
}

}  // namespace
}  // namespace tuvonel::pixels

namespace tuvonel::pixels {
namespace {

TEST(ShownScreenPointer, TheMouseCursorIsDrawnOnItsCellAndGoesWithIt) {
  auto machine = std::make_unique<Machine>();
  ShownScreen shown;
  machine->pointer.moveTo(2, 3);
  shown.update(*machine, atFrame(0));
  // The cursor swaps the two halves of the attribute, 0x07 to 0x70, in the screen to be shown and
  // not in the machine's page.
  EXPECT_EQ(shown.screen()->at(2, 3).attribute, 0x70) << "light grey on black inverted";
  EXPECT_EQ(machine->screen().at(2, 3).attribute, 0x07) << "page 0 itself is untouched";
  machine->pointer.moveTo(2, 4);
  EXPECT_TRUE(shown.update(*machine, atFrame(1)));
  // The cell the cursor left must get its own attribute back.
  EXPECT_EQ(shown.screen()->at(2, 3).attribute, 0x07);
  machine->pointer.hideCursor();
  EXPECT_TRUE(shown.update(*machine, atFrame(2)));
  EXPECT_EQ(shown.screen()->at(2, 4).attribute, 0x07);
}

}  // namespace
}  // namespace tuvonel::pixels
