#pragma once
// Cells the host draws over the program's screen: composed over what is
// shown when it is presented, never written into the machine's video
// memory, so the screen underneath comes back exactly once they go.
#include <cstdint>
#include <vector>

#include "console/machine/cell.h"

namespace tuvonel::find {

struct OverlayCell {
  int row, column;  // 1-based
  Cell cell;
};

using Overlay = std::vector<OverlayCell>;

inline void composeOver(Page& page, const Overlay& overlay) {
  for (const OverlayCell& c : overlay)
    if (c.row >= 1 && c.row <= kRows && c.column >= 1 && c.column <= kColumns) page.at(c.row, c.column) = c.cell;
}

}  // namespace tuvonel::find
