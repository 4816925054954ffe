#pragma once
// Two-dot stems for a face drawn with one-dot strokes, as the adapter's own
// font has them: every dot gains a neighbour to its right where that does not
// close the gap to the next stroke, so m, w and # keep their counters.
#include "cell.h"

namespace fontconv {

// The cell's last column stays free, as the gap between letters.
CellGlyph widenStems(const CellGlyph& glyph);

}  // namespace fontconv
