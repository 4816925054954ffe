// The mouse driver: events in cells, drags merged, the buffer bounded, and
// the text-mode mouse cursor.
#include "console/machine/pointer_driver.h"

#include "backends/frame/overlay.h"

#include <gtest/gtest.h>

namespace tuvonel {
namespace {

using Kind = PointerEvent::Kind;
using Button = PointerEvent::Button;

// The events are queued first and taken afterwards, so the test sees what the buffer made of them.
// A move sets arrived even when it queues nothing, which is why arrived and empty can both be
// true.
TEST(PointerDriver, ReportsPressesReleasesAndWheelStepsOnTheirCells) {
  PointerDriver p;
  EXPECT_FALSE(p.arrived());
  p.moveTo(3, 4);
  EXPECT_TRUE(p.arrived()) << "a move wakes the program to draw the cursor";
  EXPECT_TRUE(p.empty()) << "but with no button down it is no event";
  p.press(Button::left);
  p.moveTo(5, 4);
  p.moveTo(6, 4);  // merged into one drag, to where it got
  p.release(Button::left);
  // The button is already up, so this second release adds no event.
  p.release(Button::left);
  // Two steps in one call become two events of -1 each.
  p.wheel(-2);
  const PointerEvent expected[] = {
      {Kind::press, Button::left, 3, 4, 0},   {Kind::drag, Button::left, 6, 4, 0},
      {Kind::release, Button::left, 6, 4, 0}, {Kind::wheel, Button::left, 6, 4, -1},
      {Kind::wheel, Button::left, 6, 4, -1},
  };
  for (const PointerEvent& e : expected) {
    const PointerEvent got = p.take();
    EXPECT_EQ(got.kind, e.kind);
    EXPECT_EQ(got.row, e.row);
    EXPECT_EQ(got.wheelSteps, e.wheelSteps);
  }
  // Taking from an empty buffer gives an event that tests false, so take can drive a loop.
  EXPECT_FALSE(p.take());
}

// A release lost on the way (a gesture the system took, a report missing):
// the next press starts anew, and the move to it is no drag.
TEST(PointerDriver, APressWhileTheButtonIsHeldCancelsTheOldPressAndStartsANewOne) {
  struct Case {
    const char* name;
    void (*before)(PointerDriver&);
  };
  const Case cases[] = {
      {"the pointer moved to the new press", [](PointerDriver& p) { p.moveTo(5, 40); }},
      {"the press on the same cell", [](PointerDriver&) {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PointerDriver p;
    p.moveTo(22, 40);
    p.press(Button::left);
    // The first press is taken at once, so the buffer holds only what happens after it.
    EXPECT_EQ(p.take().kind, Kind::press);
    c.before(p);
    // The row is read after the move and before the second press: 5 in the first case, 22 in the
    // second. The cancel must carry this row too, and the drag that the move queued in the first
    // case must have vanished.
    const int row = p.cursor()->row;
    p.press(Button::left);
    p.release(Button::left);
    const Kind expected[] = {Kind::cancel, Kind::press, Kind::release};
    for (Kind kind : expected) {
      const PointerEvent e = p.take();
      EXPECT_EQ(e.kind, kind);
      EXPECT_EQ(e.row, row) << "nothing happens between the rows";
    }
    EXPECT_FALSE(p.take());
  }
}

// The cancel is queued behind the press it ends and does not remove it, so a reader sees both in
// order. It also lets go of the button, and the move to 9, 9 therefore queues nothing.
TEST(PointerDriver, ACancelIsAReleaseOnlyOfAHeldButton) {
  PointerDriver p;
  p.cancel(Button::left);
  EXPECT_TRUE(p.empty()) << "nothing held, nothing to cancel";
  p.press(Button::right);
  p.cancel(Button::right);
  p.moveTo(9, 9);
  EXPECT_EQ(p.take().kind, Kind::press);
  const PointerEvent cancel = p.take();
  EXPECT_TRUE(cancel.is(Kind::cancel, Button::right));
  EXPECT_FALSE(p.held(Button::right));
  EXPECT_FALSE(p.take()) << "a move after the cancel is no drag";
}

TEST(PointerDriver, CellsOffTheScreenAreTakenToItsEdgeAndTheBufferIsBounded) {
  PointerDriver p;
  // Row 0 is raised to 1 and column 99 lowered to 80, so later code can index a page with the
  // event's cell.
  p.moveTo(0, 99);
  p.press(Button::right);
  const PointerEvent e = p.take();
  EXPECT_EQ(e.row, 1);
  EXPECT_EQ(e.column, 80);
  // The buffer is empty here and 100 single steps are offered, which shows the bound only as long
  // as kCapacity is not above 100.
  p.wheel(100);
  std::size_t taken = 0;
  while (p.take()) ++taken;
  EXPECT_EQ(taken, PointerDriver::kCapacity);
}

TEST(PointerDriver, TheCursorShowsAfterAMoveWithTheCellsColoursInverted) {
  PointerDriver p;
  EXPECT_FALSE(p.cursor()) << "no pointer seen yet";
  p.moveTo(2, 3);
  ASSERT_TRUE(p.cursor());
  Page page;
  page.at(2, 3) = Cell{'A', 0x8D};  // blinking light magenta on black
  Page shown = page;                // as the displays draw the cursor over the page
  shown.at(2, 3) = frame::drawnOver(page.at(2, 3), frame::pointerCursorAt(*p.cursor()));
  // The six colour bits of 0x8D are flipped, 0x8D xor 0x77 = 0xFA: background 0 becomes 7 and
  // colour 5 becomes 2, while blink (0x80) and intensity (0x08) stay.
  EXPECT_EQ(shown.at(2, 3), (Cell{'A', 0xFA})) << "blink and intensity kept, the colours inverted";
  EXPECT_EQ(shown.at(2, 4), page.at(2, 4));
  p.hideCursor();
  EXPECT_FALSE(p.cursor());
  p.moveTo(2, 3);
  EXPECT_TRUE(p.cursor()) << "moving shows it again, even on the same cell";
  // The false makes this a move without a cursor, and it also takes away the one already showing.
  p.moveTo(2, 3, false);
  EXPECT_FALSE(p.cursor()) << "a finger has none";
}

}  // namespace
}  // namespace tuvonel
