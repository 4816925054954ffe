#pragma once
// A picture of the whole 80x25 text screen as the VGA draws it: cells of
// 9x16 dots, 720x400 pixels, row-major. Each pixel holds the bytes red,
// green, blue, 255 in memory order, as PNG and SDL's RGBA32 format take them.
#include <cstdint>
#include <cstring>
#include <vector>

#include "console/machine/cell.h"
#include "console/machine/glyph_geometry.h"
#include "console/machine/palette.h"

namespace tuvonel::pixels {

// A cell in pixels: one per dot and per glyph row.
inline constexpr int kCellWidth = kCellDots;
inline constexpr int kCellHeight = kGlyphRows;
inline constexpr int kPictureWidth = kColumns * kCellWidth;  // 720
inline constexpr int kPictureHeight = kRows * kCellHeight;   // 400

inline std::uint32_t packRgba(Rgb colour) {
  const std::uint8_t bytes[4] = {colour.red, colour.green, colour.blue, 255};
  std::uint32_t pixel;
  std::memcpy(&pixel, bytes, sizeof pixel);
  return pixel;
}

inline Rgb unpackRgb(std::uint32_t pixel) {
  std::uint8_t bytes[4];
  std::memcpy(bytes, &pixel, sizeof pixel);
  return Rgb{bytes[0], bytes[1], bytes[2]};
}

struct Picture {
  std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(kPictureWidth * kPictureHeight);

  Rgb at(int x, int y) const { return unpackRgb(pixels[static_cast<std::size_t>(y * kPictureWidth + x)]); }
  const std::uint8_t* bytes() const { return reinterpret_cast<const std::uint8_t*>(pixels.data()); }
};

}  // namespace tuvonel::pixels
