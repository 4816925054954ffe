/*
 * Fits the picture into a drawable either by scaling it freely to 4:3 or by repeating its dots
 * whole numbers of times, then centres it. The whole-step search falls back to the free fit when
 * its smallest usable step is too large. Separately, a window scale is worked out from the desktop
 * size.
 */
#include "backends/window/screen_geometry.h"

#include <algorithm>
#include <cmath>

#include "backends/pixels/picture.h"
#include "console/machine/cell.h"

namespace tuvonel::window {
namespace {

Area centred(int width, int height, int shownWidth, int shownHeight) {
  return Area{(width - shownWidth) / 2, (height - shownHeight) / 2, shownWidth, shownHeight};
}

}  // namespace

Area screenAreaIn(int width, int height) {
  if (width <= 0 || height <= 0) return Area{};
  // Rounded to the nearest dot, so the shape is 4:3 within one dot.
  if (static_cast<long long>(width) * 3 <= static_cast<long long>(height) * 4)
    return centred(width, height, width, std::min(height, (width * 3 + 2) / 4));
  // In 1000 x 500 the height limits: 2001 / 3 gives 667 across.
  return centred(width, height, std::min(width, (height * 4 + 1) / 3), height);
}

Area wholeStepAreaIn(int width, int height) {
  constexpr double kShape = 4.0 / 3.0;
  const int mostAcross = std::max(1, width / pixels::kPictureWidth);
  const int mostDown = std::max(1, height / pixels::kPictureHeight);
  int bestAcross = 1, bestDown = 1;
  double bestMiss = 1e9;
  for (int across = 1; across <= mostAcross; ++across)
    for (int down = 1; down <= mostDown; ++down) {
      const double shape = double(pixels::kPictureWidth * across) / (pixels::kPictureHeight * down);
      // The logarithm weighs too wide and too narrow by the same factor alike.
      const double miss = std::abs(std::log(shape / kShape));
      // Steps 1 by 1 and 2 by 2 have the same shape, so the tolerance makes them a tie and the
      // larger product wins.
      if (miss < bestMiss - 1e-9 || (miss < bestMiss + 1e-9 && across * down > bestAcross * bestDown)) {
        bestMiss = miss;
        bestAcross = across;
        bestDown = down;
      }
    }
  const int shownWidth = pixels::kPictureWidth * bestAcross, shownHeight = pixels::kPictureHeight * bestDown;
  if (shownWidth > width || shownHeight > height) return screenAreaIn(width, height);  // smaller than one step
  return centred(width, height, shownWidth, shownHeight);
}

int windowScaleFor(int desktopWidth, int desktopHeight, double fraction) {
  const int scale =
      static_cast<int>(std::min(desktopWidth * fraction / kShownWidth, desktopHeight * fraction / kShownHeight));
  // 1920 x 1080 at 0.9 gives min(2.4, 1.8), cut to 1.
  return std::max(scale, 1);
}

}  // namespace tuvonel::window
