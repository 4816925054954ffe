#pragma once
// A picture in a few colours, as sixel images carry them: a colour table
// (at most 16 for the screen's own colours, at most 256 with blends) and one
// table index per pixel, row-major.
#include <cstdint>
#include <vector>

#include "console/machine/palette.h"

namespace tuvonel::terminal::graphics {

inline constexpr std::size_t kMostImageColours = 16;
inline constexpr std::size_t kMostBlendedColours = 256;

struct IndexedImage {
  int width = 0, height = 0;
  std::vector<Rgb> colours;
  std::vector<std::uint8_t> pixels;  // indices into `colours`

  std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

}  // namespace tuvonel::terminal::graphics
