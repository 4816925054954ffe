#pragma once
// The one way the pointer reaches the machine from any display: the
// display says where the screen lies in its own units (a window's or a
// page's pixels, a terminal's cells) and translates each of its events
// into a PointerStep at a point in those units; the screen cell under it
// and what the mouse driver is told follow from here alone.
#include "console/machine/pointer_driver.h"
#include "console/machine/pointer_event.h"

namespace tuvonel::frame {

// Where the screen's rows `firstRow` .. `firstRow + rows - 1` (1-based) lie
// on a display: `x`, `y` its top left corner, `width` and `height` its
// size, in the display's units.
struct ScreenArea {
  double x = 0, y = 0, width = kColumns, height = kRows;
  int firstRow = 1, rows = kRows;
};

// The screen cell under the display's point (x, y); a point outside the
// screen is taken to the nearest cell of its edge.
CellPosition cellAt(const ScreenArea& area, double x, double y);

// A terminal's cell (1-based, as mouse reports give it) with the screen
// placed `top` rows and `left` columns in, showing `rows` rows from
// `firstRow`: its centre, as a point of the display.
inline ScreenArea terminalArea(int top, int left, int firstRow, int rows) {
  return ScreenArea{
      static_cast<double>(left), static_cast<double>(top), kColumns, static_cast<double>(rows), firstRow, rows};
}
inline CellPosition terminalCellAt(const ScreenArea& area, int terminalColumn, int terminalRow) {
  return cellAt(area, terminalColumn - 0.5, terminalRow - 0.5);
}

// One thing a display's pointer did, at a screen cell.
struct PointerStep {
  // cancel: the button is up without a release (the system took the
  // gesture, a report was lost), choosing nothing.
  enum class Kind { move, press, release, wheel, cancel } kind = Kind::move;
  CellPosition cell;
  PointerEvent::Button button = PointerEvent::Button::left;
  int wheelSteps = 0;      // + toward the user
  bool withCursor = true;  // a finger points without one
};

// The step told to the mouse driver: the move to its cell first.
void deliver(const PointerStep& step, PointerDriver& pointer);

// The step as the host's own box over the screen (the find box) takes it:
// a move is a drag; a cancel chooses nothing, so it is none.
PointerEvent eventOf(const PointerStep& step);

}  // namespace tuvonel::frame
