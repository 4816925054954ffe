#pragma once
// Where a glyph's ink starts and ends, counted straight from its rows so the
// tests do not measure with the converter's own code.
#include "tools/fontconv/cell_glyph.h"

namespace tuvonel::fontconv::testing {

inline int firstInkRow(const CellGlyph& g) {
  for (int r = 0; r < kCellHeight; ++r)
    if (g[r]) return r;
  return -1;
}

inline int lastInkRow(const CellGlyph& g) {
  for (int r = kCellHeight - 1; r >= 0; --r)
    if (g[r]) return r;
  return -1;
}

}  // namespace tuvonel::fontconv::testing
