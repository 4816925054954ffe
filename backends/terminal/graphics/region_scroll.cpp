/*
 * Builds the escape string that confines scrolling to some rows, shifts them and lifts the limit.
 */
#include "backends/terminal/graphics/region_scroll.h"

#include <cstdlib>

#include "backends/terminal/terminal_sequences.h"

namespace tuvonel::terminal::graphics {

std::string regionScroll(int top, int bottom, int shift) {
  std::string out = "\x1b[" + std::to_string(top + 1) + ";" + std::to_string(bottom + 1) + "r";
  // Index and reverse index scroll only from the region's edge; elsewhere they just move the
  // cursor.
  out += "\x1b[" + std::to_string((shift > 0 ? bottom : top) + 1) + ";1H";
  for (int i = 0; i < std::abs(shift); ++i) out += shift > 0 ? kIndex : kReverseIndex;
  // Resetting the margins also homes the cursor.
  return out + "\x1b[r";
}

}  // namespace tuvonel::terminal::graphics
