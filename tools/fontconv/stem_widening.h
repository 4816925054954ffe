#pragma once
// Two-dot stems for a face drawn with one-dot strokes, as the adapter's own
// font has them: every dot gains a neighbour to its left where that does not
// close the gap to the stroke before it, so m, w and # keep their counters.
// Growing leftwards keeps the cell's last column free, as the gap between
// letters, and turns the face's columns 1 and 6 into the two-dot stems
// 0-1 and 5-6 of the adapter's own font.
#include "tools/fontconv/cell_glyph.h"

namespace tuvonel::fontconv {

CellGlyph widenStems(const CellGlyph& glyph);

}  // namespace tuvonel::fontconv
