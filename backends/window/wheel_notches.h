#pragma once
// SDL's wheel movement to whole notches, the program's wheel steps. A mouse
// wheel moves by whole notches; a touchpad (SDL's precise deltas) moves by
// parts of one, which add up so that a slow stroke scrolls as a quick one
// does. One event moves a few notches at most: a bogus delta must not keep
// the program scrolling.
#include <cmath>

namespace tuvonel::window {

class WheelNotches {
 public:
  static constexpr int kMostAnEvent = 8;

  // The whole notches that `notches` (+ away from the user) completes.
  int add(float notches) {
    if (!std::isfinite(notches)) return 0;
    const float sum = part_ + notches;
    // Ten deltas of a tenth of a notch make a notch, rounding or not.
    const float whole = std::trunc(sum + std::copysign(1e-4f, sum));
    if (std::fabs(whole) > kMostAnEvent) {
      part_ = 0;
      return whole > 0 ? kMostAnEvent : -kMostAnEvent;
    }
    part_ = sum - whole;
    return static_cast<int>(whole);
  }

 private:
  float part_ = 0;
};

}  // namespace tuvonel::window
