#pragma once
// A rendered glyph before it is placed in a cell: a pixel grid plus where it
// sits relative to the pen position on the baseline, as the font said.
#include <cstdint>
#include <vector>

namespace tuvonel::fontconv {

struct InkBitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> px;  // row-major; 0 is background, else ink or coverage
  int left = 0;                  // columns from the pen position to column 0
  int top = 0;                   // rows from row 0 down to the baseline

  static InkBitmap blank(int w, int h) { return {w, h, std::vector<std::uint8_t>(std::size_t(w) * h), 0, 0}; }
  std::uint8_t at(int x, int y) const { return px[std::size_t(y) * width + x]; }
  std::uint8_t& at(int x, int y) { return px[std::size_t(y) * width + x]; }
  bool empty() const { return width == 0 || height == 0; }
};

}  // namespace tuvonel::fontconv
