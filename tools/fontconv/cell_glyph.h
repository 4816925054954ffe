#pragma once
// The shape of one character cell of the adapter's text mode, and of a whole
// character set as the .FNT files and the character generator hold it.
#include <array>
#include <cstdint>

#include "console/machine/glyph_geometry.h"

namespace tuvonel::fontconv {

// The glyph as a font file holds it: 8 dots wide (the display's ninth dot
// column is not in the file), 16 rows high.
inline constexpr int kCellWidth = tuvonel::kGlyphDots;
inline constexpr int kCellHeight = tuvonel::kGlyphRows;
// Every set puts its baseline under this many rows, as the adapter's own
// font does: rows 0..11 stand on the baseline, rows 12..15 are descent.
inline constexpr int kBaselineRow = 12;
using tuvonel::kCharSetBytes;
using tuvonel::kGlyphCount;

// One row byte per pixel row, top row first, bit 7 the leftmost pixel.
using CellGlyph = std::array<std::uint8_t, kCellHeight>;
using CharSet = std::array<std::uint8_t, kCharSetBytes>;

inline CellGlyph glyphOf(const CharSet& set, int code) {
  CellGlyph g{};
  for (int row = 0; row < kCellHeight; ++row) g[row] = set[code * kCellHeight + row];
  return g;
}

inline void setGlyph(CharSet& set, int code, const CellGlyph& g) {
  for (int row = 0; row < kCellHeight; ++row) set[code * kCellHeight + row] = g[row];
}

inline bool isBlank(const CellGlyph& g) {
  for (auto row : g)
    if (row) return false;
  return true;
}

}  // namespace tuvonel::fontconv
