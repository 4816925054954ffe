#pragma once
// One thing the pointer did, as the PC's mouse driver reports it in text
// mode: in text cells, rows 1-25 and columns 1-80.
namespace tuvonel {

struct PointerEvent {
  // cancel: the button is up but its release was lost (the system took the
  // gesture, a report went missing); a release that chooses nothing.
  enum class Kind { none, press, release, drag, wheel, cancel };
  enum class Button { left, right };
  Kind kind = Kind::none;
  Button button = Button::left;  // of a press, a release, a drag or a cancel
  int row = 0, column = 0;       // the cell it happened on
  int wheelSteps = 0;            // a wheel turn: +1 a step toward the user (down the text), -1 away

  explicit operator bool() const { return kind != Kind::none; }
  bool is(Kind k, Button b) const { return kind == k && button == b; }
};

}  // namespace tuvonel
