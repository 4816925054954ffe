#pragma once
// Where the 720x400 screen goes in the window: the largest picture of a real
// monitor's 4:3 shape that fits, centred with black borders round it; or,
// when whole steps are asked for, the largest whole multiple of the dots
// closest to that shape.
namespace tuvonel::window {

struct Area {
  int x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const Area&, const Area&) = default;
};

// The window's size at scale 1: the screen as a 4:3 monitor showed it.
inline constexpr int kShownWidth = 720;
inline constexpr int kShownHeight = 540;

// The screen's area in a drawable of `width` x `height` pixels, centred:
// 4:3 to within one dot, filling the width or the height.
Area screenAreaIn(int width, int height);

// The same in whole steps: each dot `a` by `b` pixels, the pair that fits
// and comes closest to 4:3, the larger of two equally close.
Area wholeStepAreaIn(int width, int height);

// The largest whole scale whose window fits in `fraction` of the usable
// desktop, at least 1.
int windowScaleFor(int desktopWidth, int desktopHeight, double fraction = 0.9);

}  // namespace tuvonel::window
