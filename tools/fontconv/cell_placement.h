#pragma once
// Turning rendered glyphs into 8x16 cells: thresholding greyscale coverage,
// cropping to the ink, and placing the ink on the common baseline.
#include <cstdint>

#include "tools/fontconv/cell_glyph.h"
#include "tools/fontconv/ink_bitmap.h"

namespace tuvonel::fontconv {

// Pixels with coverage >= level become ink (1), the rest background (0).
InkBitmap threshold(const InkBitmap& grey, std::uint8_t level);

// The smallest bitmap holding all ink, left/top adjusted so it stays put;
// an empty bitmap when there is no ink at all.
InkBitmap cropToInk(const InkBitmap& b);

// How much of a cell-wide ink an outline grey rendering wastes on pixels
// that are neither clearly ink nor clearly paper; lower renders crisper.
long ambiguity(const InkBitmap& grey);

enum class Horizontal {
  Centre,   // ink centred in the cell (proportional outline fonts)
  FromPen,  // ink where the font put it, pen at Placement::penColumn
};

struct Placement {
  Horizontal horizontal = Horizontal::Centre;
  int penColumn = 0;               // for FromPen
  int baselineRow = kBaselineRow;  // cell row just under the baseline
  // The rows ink may use.
  int firstRow = 0;
  int lastRow = kCellHeight - 1;
};

// Places mono ink in a cell. Ink that would stick out is fitted rather than
// cut where possible: glyphs too tall above the baseline (accented capitals)
// lose the extra blank rows between accent and letter, then rows repeating
// their neighbour, and only then move down into the descent; deep glyphs
// move up, after their descent has lost the rows most like the row above;
// ink wider than the cell loses columns repeating their neighbour.
// Only what still does not fit is clipped.
CellGlyph placeInCell(const InkBitmap& mono, const Placement& how);

}  // namespace tuvonel::fontconv
