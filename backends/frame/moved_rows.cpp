/*
 * Shifts one region of a page by whole rows.
 */
#include "backends/frame/moved_rows.h"

#include <algorithm>

namespace tuvonel::frame {
void applyMove(Page& page, const RowMove& move, Cell blank) {
  const int first = move.first(), last = move.last();
  // Rows are read from a copy: with shift -1, row 5 would otherwise take row 4 after it was
  // overwritten.
  const Page before = page;
  for (int row = first; row <= last; ++row) {
    const int from = row + move.shift;
    const auto target = page.cells.begin() + row * kColumns;
    if (from >= first && from <= last)
      std::copy_n(before.cells.begin() + from * kColumns, kColumns, target);
    else
      std::fill_n(target, kColumns, blank);
  }
}

}  // namespace tuvonel::frame
