#include "tools/fontconv/stem_widening.h"

namespace tuvonel::fontconv {

CellGlyph widenStems(const CellGlyph& glyph) {
  CellGlyph out = glyph;
  for (auto& row : out) {
    // Bit 7 is the leftmost dot: << 1 is one dot to the left. A new dot
    // needs a free dot on its own left, so a one-dot gap stays open.
    unsigned r = row;
    unsigned grown = (r << 1) & ~r & ~(r >> 1) & 0xFFu;
    row = static_cast<std::uint8_t>(r | grown);
  }
  return out;
}

}  // namespace tuvonel::fontconv
