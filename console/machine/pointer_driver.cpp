/*
 * Turns the display's moves and button changes into a short queue of events and hands them out one
 * at a time. The feeding methods keep the position and held buttons current and queue through add;
 * a move with no button held queues nothing. The timed take filters what it removes, carrying its
 * double-click state from one call to the next.
 */
#include "console/machine/pointer_driver.h"

#include <algorithm>

namespace tuvonel {

void PointerDriver::moveTo(int row, int column, bool withCursor) {
  const CellPosition cell{std::clamp(row, 1, kRows), std::clamp(column, 1, kColumns)};
  const bool moved = cell != at_ || cursorShown_ != withCursor;
  at_ = cell;
  cursorShown_ = withCursor;
  if (!moved) return;
  arrived_ = true;  // the cursor is to be drawn anew
  // With both buttons held, a move yields one drag, the left button's, because the loop returns
  // after the first held one.
  for (Button button : {Button::left, Button::right}) {
    if (!held(button)) continue;
    PointerEvent drag{.kind = PointerEvent::Kind::drag, .button = button, .row = at_.row, .column = at_.column};
    if (!events_.empty() && events_.back().is(PointerEvent::Kind::drag, button)) {
      events_.back() = drag;  // only where the drag has got to matters
    } else {
      add(drag);
    }
    return;
  }
}

void PointerDriver::press(Button button) {
  if (held(button)) {
    // The move that brought the pointer here was made with the button up.
    if (!events_.empty() && events_.back().is(PointerEvent::Kind::drag, button)) events_.pop_back();
    cancel(button);
  }
  held_[index(button)] = true;
  add({.kind = PointerEvent::Kind::press, .button = button, .row = at_.row, .column = at_.column});
}

void PointerDriver::release(Button button) {
  if (!held(button)) return;
  held_[index(button)] = false;
  add({.kind = PointerEvent::Kind::release, .button = button, .row = at_.row, .column = at_.column});
}

void PointerDriver::cancel(Button button) {
  if (!held(button)) return;
  held_[index(button)] = false;
  add({.kind = PointerEvent::Kind::cancel, .button = button, .row = at_.row, .column = at_.column});
}

void PointerDriver::wheel(int steps) {
  const int step = steps > 0 ? 1 : -1;
  for (int i = 0; i != steps; i += step)
    add({.kind = PointerEvent::Kind::wheel, .row = at_.row, .column = at_.column, .wheelSteps = step});
}

void PointerDriver::add(PointerEvent event) {
  // Set even when a full queue drops the event; held_ was already changed by the caller, so it
  // stays right too.
  arrived_ = true;
  if (events_.size() < kCapacity) events_.push_back(event);
}

PointerEvent PointerDriver::take() {
  if (events_.empty()) return {};
  const PointerEvent event = events_.front();
  events_.pop_front();
  return event;
}

PointerEvent PointerDriver::take(TimePoint now) {
  using Kind = PointerEvent::Kind;
  for (;;) {
    // An empty queue gives kind none, which matches no test below and is returned, so the loop
    // ends.
    const PointerEvent e = take();
    if (swallowing_ && e.button == *swallowing_ &&
        (e.kind == Kind::drag || e.kind == Kind::release || e.kind == Kind::cancel)) {
      if (e.kind != Kind::drag) swallowing_.reset();
      continue;
    }
    // Times are those of taking: after a release taken at 0 ms, a press taken at 499 ms is
    // swallowed and one at 500 ms is returned. lastRelease_ stays, so a third click is still
    // measured from the first.
    if (e.kind == Kind::press && lastRelease_ && lastRelease_->button == e.button && lastRelease_->row == e.row &&
        lastRelease_->column == e.column && now - lastReleaseAt_ < kDoubleClick) {
      swallowing_ = e.button;
      continue;
    }
    if (e.kind == Kind::press) {
      lastRelease_.reset();
      clickCell_ = CellPosition{e.row, e.column};
    }
    // A drag taken on another cell rules the click out, even if the release comes back on the
    // first cell.
    if (e.kind == Kind::drag && clickCell_ && *clickCell_ != CellPosition{e.row, e.column}) clickCell_.reset();
    if (e.kind == Kind::release) {
      // Only a click (up where it went down, no drag between) can be the first of two.
      if (clickCell_ && *clickCell_ == CellPosition{e.row, e.column}) {
        lastRelease_ = e;
        lastReleaseAt_ = now;
      }
      clickCell_.reset();
    }
    return e;
  }
}

}  // namespace tuvonel
