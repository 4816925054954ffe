/*
 * Cuts cell rows out of a picture for the image encoders, either scaled with a colour table or at
 * original size as RGB bytes. Rows and columns come in as cells and are turned into dots here.
 * They index the pixels directly, so callers must keep them inside the picture.
 */
#include "backends/terminal/graphics/picture_bands.h"

#include <algorithm>
#include <cstring>

namespace tuvonel::terminal::graphics {
namespace {

using tuvonel::pixels::kCellHeight;
using tuvonel::pixels::kCellWidth;
using tuvonel::pixels::kPictureWidth;
using tuvonel::pixels::Picture;

// For each of `to` pixels across a cell of `from` dots, the dot whose
// centre is nearest.
std::vector<int> nearestDots(int from, int to) {
  std::vector<int> dots(static_cast<std::size_t>(to));
  // Integer form of (i + 0.5) * from / to, rounded down: 8 dots over 12 pixels start 0, 1, 1, 2,
  // 3, 3.
  for (int i = 0; i < to; ++i) dots[static_cast<std::size_t>(i)] = std::min(from - 1, (2 * i + 1) * from / (2 * to));
  return dots;
}

}  // namespace

IndexedImage scaledBand(const Picture& picture, int first, int count, PixelSize cell, int firstColumn, int columns) {
  IndexedImage image;
  image.width = columns * cell.width;
  image.height = count * cell.height;
  image.pixels.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
  const std::vector<int> across = nearestDots(kCellWidth, cell.width);
  const std::vector<int> down = nearestDots(kCellHeight, cell.height);
  // The source column of each target pixel is worked out once, as it is the same for every line.
  // With cells 10 pixels wide, x = 13 is pixel 3 of the second cell.
  std::vector<int> sourceX(static_cast<std::size_t>(image.width));
  for (int x = 0; x < image.width; ++x)
    sourceX[static_cast<std::size_t>(x)] =
        (firstColumn + x / cell.width) * kCellWidth + across[static_cast<std::size_t>(x % cell.width)];

  // Remembers the previous pixel so that runs of one colour skip the table search. haveLast is
  // needed because 0 is a possible pixel value: a first pixel of 0 would otherwise get index 0
  // without its colour being in the table.
  std::uint32_t lastPixel = 0;
  std::uint8_t lastIndex = 0;
  bool haveLast = false;
  auto indexOf = [&](std::uint32_t pixel) {
    if (haveLast && pixel == lastPixel) return lastIndex;
    const Rgb rgb = tuvonel::pixels::unpackRgb(pixel);
    auto found = std::find(image.colours.begin(), image.colours.end(), rgb);
    if (found == image.colours.end()) {
      // Never more than the 16 palette registers' colours; a 17th would be
      // a renderer fault, drawn in the last colour rather than overflowing.
      if (image.colours.size() == kMostImageColours)
        found = image.colours.end() - 1;
      else
        found = image.colours.insert(image.colours.end(), rgb);
    }
    lastPixel = pixel;
    lastIndex = static_cast<std::uint8_t>(found - image.colours.begin());
    haveLast = true;
    return lastIndex;
  };

  for (int y = 0; y < image.height; ++y) {
    const int sourceY = (first + y / cell.height) * kCellHeight + down[static_cast<std::size_t>(y % cell.height)];
    const std::uint32_t* source = &picture.pixels[static_cast<std::size_t>(sourceY) * kPictureWidth];
    std::uint8_t* target = &image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width)];
    for (int x = 0; x < image.width; ++x) target[x] = indexOf(source[sourceX[static_cast<std::size_t>(x)]]);
  }
  return image;
}

// Moves the wanted columns to the left edge but keeps their rows, so `first` still applies to the
// result. Only the copied area of `scratch` is meaningful; the rest keeps its old content. The
// result refers to one of the two arguments and lives no longer than it does, and `scratch` must
// be as large as the picture.
const Picture& columnsAtLeft(const Picture& picture, int first, int count, int firstColumn, int columns,
                             Picture& scratch) {
  if (firstColumn == 0) return picture;
  for (int y = first * kCellHeight; y < (first + count) * kCellHeight; ++y) {
    const std::uint32_t* from = &picture.pixels[static_cast<std::size_t>(y) * kPictureWidth + firstColumn * kCellWidth];
    std::copy(from, from + columns * kCellWidth, &scratch.pixels[static_cast<std::size_t>(y) * kPictureWidth]);
  }
  return scratch;
}

// No scaling: the result is columns * kCellWidth pixels wide and count * kCellHeight high, and
// those are the sizes to give the encoder along with it.
std::vector<std::uint8_t> rgbRows(const Picture& picture, int first, int count, int firstColumn, int columns) {
  std::vector<std::uint8_t> rgb;
  const std::size_t across = static_cast<std::size_t>(columns) * kCellWidth;
  rgb.reserve(static_cast<std::size_t>(count) * kCellHeight * across * 3);
  for (int y = first * kCellHeight; y < (first + count) * kCellHeight; ++y) {
    const std::uint32_t* row = &picture.pixels[static_cast<std::size_t>(y) * kPictureWidth + firstColumn * kCellWidth];
    for (std::size_t x = 0; x < across; ++x) {
      const Rgb c = tuvonel::pixels::unpackRgb(row[x]);
      rgb.push_back(c.red);
      rgb.push_back(c.green);
      rgb.push_back(c.blue);
    }
  }
  return rgb;
}

}  // namespace tuvonel::terminal::graphics
