/*
 * Keeps a mouse selection as the cell where it began and the cell it last reached, in either
 * order, and sorts the two into reading order when listing the cells.
 */
#include "backends/window/cell_selection.h"

#include <utility>

namespace tuvonel::window {

bool CellSelection::extend(CellPosition to) {
  if (!anchor_ || to == end_) return false;
  end_ = to;
  return true;
}

std::string CellSelection::finish(const Page& page) {
  if (!anchor_) return {};
  std::string text = copying::cellsText(page, *anchor_, end_);
  anchor_.reset();
  return text;
}

frame::OverlayCells CellSelection::cells() const {
  frame::OverlayCells cells;
  if (!anchor_) return cells;
  CellPosition from = *anchor_, to = end_;
  if (to.row < from.row || (to.row == from.row && to.column < from.column)) std::swap(from, to);
  for (int row = from.row; row <= to.row; ++row) {
    // Columns count from 1: row 2 column 70 to row 3 column 5 gives 70 to kColumns, then 1 to 5.
    const int first = row == from.row ? from.column : 1;
    const int last = row == to.row ? to.column : kColumns;
    for (int column = first; column <= last; ++column)
      cells.push_back(frame::OverlayCell{CellPosition{row, column}, std::nullopt, std::nullopt, 0x77});
  }
  return cells;
}

}  // namespace tuvonel::window
