#pragma once
// Where the 720x400 screen goes in the window: shaped like a real monitor's
// 4:3 picture (720x540 at scale 1), grown by whole steps with black borders
// round it, and only shrunk to fit when the window is smaller than scale 1.
namespace tuvonel::window {

struct Area {
  int x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const Area&, const Area&) = default;
};

inline constexpr int kShownWidth = 720;
inline constexpr int kShownHeight = 540;

// The screen's area in a drawable of `width` x `height` pixels, centred.
Area screenAreaIn(int width, int height);

// The largest whole scale whose window fits in `fraction` of the usable
// desktop, at least 1.
int windowScaleFor(int desktopWidth, int desktopHeight, double fraction = 0.9);

// The size to enlarge the 720x400 picture to, by whole factors with nearest
// dots, before it is smoothed down to `area`: at least the area's size, so
// the smoothing only ever blends the two dots at an edge and the pixels stay
// sharp.
Area sharpStageFor(const Area& area);

}  // namespace tuvonel::window
