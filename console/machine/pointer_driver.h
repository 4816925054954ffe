#pragma once
// The mouse driver of the emulated PC, in text mode: where the pointer is
// (a cell), which buttons are down, and the presses, releases, drags and
// wheel steps the program has not yet asked for. A display feeds it in
// cells; the program takes one event at a time, as it takes keys. Like the
// keyboard buffer it is small: events beyond it are dropped, and moves of
// a held button that follow one another merge into the last.
//
// The driver also keeps the text-mode mouse cursor: shown on the cell under
// the pointer once it has moved, hidden again while keys are used or a
// finger points instead.
#include <cstddef>
#include <deque>
#include <optional>

#include "console/machine/cell.h"
#include "console/machine/frame_clock.h"
#include "console/machine/pointer_event.h"

namespace tuvonel {

struct CellPosition {
  int row = 1, column = 1;
  friend bool operator==(const CellPosition&, const CellPosition&) = default;
};

class PointerDriver {
 public:
  static constexpr std::size_t kCapacity = 16;
  using Button = PointerEvent::Button;

  // The display's side. Cells outside the screen are taken to its edge. A
  // finger on a touch screen points without a cursor.
  void moveTo(int row, int column, bool withCursor = true);
  // A press while the button is held means its release was lost: the old
  // press is cancelled and this one starts anew.
  void press(Button button);
  void release(Button button);
  // The button is up, choosing nothing (a gesture the system took).
  void cancel(Button button);
  void wheel(int steps);  // + toward the user
  // Something came since the console last began a wait.
  bool arrived() const { return arrived_; }

  // The console's side.
  void beginWait() { arrived_ = false; }
  bool empty() const { return events_.empty(); }
  PointerEvent take();
  // As take(), at `now`, but a second click of the same button on the cell
  // of the one before within kDoubleClick is that click still: a
  // double-click on a menu item opens it, and nothing in the menu opened.
  PointerEvent take(TimePoint now);
  static constexpr std::chrono::milliseconds kDoubleClick{500};
  void clear() { events_.clear(); }
  void hideCursor() { cursorShown_ = false; }
  // The cell the mouse cursor is drawn on, when it is shown.
  std::optional<CellPosition> cursor() const { return cursorShown_ ? std::optional<CellPosition>(at_) : std::nullopt; }
  bool held(Button button) const { return held_[index(button)]; }

 private:
  static int index(Button button) { return button == Button::left ? 0 : 1; }
  void add(PointerEvent event);

  std::deque<PointerEvent> events_;
  CellPosition at_;
  bool held_[2] = {false, false};
  bool cursorShown_ = false;
  bool arrived_ = false;
  std::optional<CellPosition> clickCell_;    // where the press that may become a click went down
  std::optional<PointerEvent> lastRelease_;  // of the last click
  TimePoint lastReleaseAt_{};
  std::optional<Button> swallowing_;  // the button of a second click being taken as the first
};

}  // namespace tuvonel
