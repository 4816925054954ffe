// A band on small cells takes the terminal's colour registers: the most
// used colours exactly, every other as the nearest of those.
#include <gtest/gtest.h>

#include "backends/terminal/graphics/reduced_band.h"

namespace tuvonel::terminal::graphics {
namespace {

using tuvonel::pixels::kCellHeight;
using tuvonel::pixels::kCellWidth;
using tuvonel::pixels::kPictureWidth;

// Row 1's cells from `first` to `last` (0-based) filled with `colour`:
// whole cells, so no blends.
void fillCells(tuvonel::pixels::Picture& picture, int first, int last, Rgb colour) {
  for (int y = 0; y < kCellHeight; ++y)
    for (int x = first * kCellWidth; x < (last + 1) * kCellWidth; ++x)
      picture.pixels[static_cast<std::size_t>(y * kPictureWidth + x)] = tuvonel::pixels::packRgba(colour);
}

TEST(ReducedBand, ColoursPastTheRegistersTakeTheNearestKept) {
  tuvonel::pixels::Picture picture;
  const Rgb black{0, 0, 0}, white{255, 255, 255};
  fillCells(picture, 0, 79, black);
  fillCells(picture, 40, 69, white);
  fillCells(picture, 70, 74, Rgb{240, 240, 240});  // a near white, used less
  fillCells(picture, 75, 79, Rgb{20, 20, 20});     // a near black, used less
  const PixelSize cell{8, 16};
  const IndexedImage image = reducedBand(picture, 0, 1, cell, 2);

  ASSERT_EQ(image.colours.size(), 2u);
  const auto colourAtCell = [&](int column) { return image.colours[image.at(column * cell.width + 3, 8)]; };
  EXPECT_EQ(colourAtCell(10), black) << "the most used";
  EXPECT_EQ(colourAtCell(50), white);
  EXPECT_EQ(colourAtCell(72), white) << "the near white past the registers";
  EXPECT_EQ(colourAtCell(77), black) << "the near black past the registers";
}

}  // namespace
}  // namespace tuvonel::terminal::graphics
