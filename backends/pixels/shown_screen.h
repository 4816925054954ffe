#pragma once
// What a display last showed of the machine, to decide whether a frame needs
// drawing: a new picture only when page 0 (with the mouse cursor), the
// palette or the character generator changed, or when the blink phase turned with a blinking cell on
// the screen. Keeping the three (some 8 KiB) and comparing them costs far
// less than drawing.
#include <optional>

#include "backends/pixels/blink.h"
#include "backends/pixels/picture.h"
#include "console/machine/frame_clock.h"
#include "console/machine/machine.h"

namespace tuvonel::pixels {

struct ScreenState {
  Page screen;
  Palette palette;
  CharGenerator glyphs;
  friend bool operator==(const ScreenState&, const ScreenState&) = default;
};

class ShownScreen {
 public:
  // Takes the machine's screen as shown at `now`; true when the picture on
  // the display must be drawn anew.
  bool update(const Machine& machine, TimePoint now);
  // True when only time has passed and the blink phase turned with a
  // blinking cell on the kept screen.
  bool blinkTurned(TimePoint now);

  // When a blinking cell next changes, if any is on the kept screen.
  std::optional<TimePoint> nextChange(TimePoint now) const;

  bool empty() const { return !kept_.has_value(); }
  // The kept screen's cells; null before the first update.
  const Page* screen() const { return kept_ ? &kept_->screen : nullptr; }
  // The kept screen drawn in the blink phase last taken.
  void draw(Picture& into) const;

 private:
  std::optional<ScreenState> kept_;
  Page withCursor_;  // room for page 0 with the mouse cursor drawn on it
  bool blinking_ = false;
  BlinkPhase phase_ = BlinkPhase::shown;
};

}  // namespace tuvonel::pixels
