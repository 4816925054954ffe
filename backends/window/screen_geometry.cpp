#include "backends/window/screen_geometry.h"

#include <algorithm>

#include "backends/pixels/picture.h"

namespace tuvonel::window {

Area screenAreaIn(int width, int height) {
  const int scale = std::min(width / kShownWidth, height / kShownHeight);
  int shownWidth = kShownWidth * scale;
  int shownHeight = kShownHeight * scale;
  if (scale < 1) {
    // Smaller than scale 1: fill the width or the height, keeping 4:3.
    shownWidth = std::min(width, height * kShownWidth / kShownHeight);
    shownHeight = std::min(height, width * kShownHeight / kShownWidth);
  }
  return Area{(width - shownWidth) / 2, (height - shownHeight) / 2, shownWidth, shownHeight};
}

int windowScaleFor(int desktopWidth, int desktopHeight, double fraction) {
  const int scale = static_cast<int>(std::min(desktopWidth * fraction / kShownWidth, desktopHeight * fraction / kShownHeight));
  return std::max(scale, 1);
}

Area sharpStageFor(const Area& area) {
  auto factor = [](int shown, int picture) { return std::max(1, (shown + picture - 1) / picture); };
  return Area{0, 0, pixels::kPictureWidth * factor(area.width, pixels::kPictureWidth),
              pixels::kPictureHeight * factor(area.height, pixels::kPictureHeight)};
}

}  // namespace tuvonel::window
