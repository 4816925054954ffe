/*
 * Centres the screen in the terminal and, where rows are too few, picks which to show and moves
 * them to the top.
 */
#include "backends/terminal/frame_placement.h"

#include <algorithm>

namespace tuvonel::terminal {

FramePlacement placeFrame(int columns, int rows) {
  if (columns <= 0 || rows <= 0) return FramePlacement{};
  FramePlacement placement;
  placement.rows = std::min(rows, kRows);
  // An odd spare row goes below: 5 spare rows give a top of 2.
  placement.top = std::max(rows - kRows, 0) / 2;
  placement.left = std::max(columns - kColumns, 0) / 2;
  placement.terminalRows = rows;
  placement.terminalColumns = columns;
  return placement;
}

int firstShownRow(const Page& page, int rowsShown) {
  if (rowsShown >= kRows) return 1;
  const auto lastRow = page.cells.begin() + (kRows - 1) * kColumns;
  const bool blank = std::all_of(lastRow, page.cells.end(), [](const Cell& cell) { return cell == Cell{}; });
  // With 24 of 25 rows shown, a last row in use makes row 2 the first.
  return blank ? 1 : kRows - rowsShown + 1;
}

ShownFrame fromRow(const ShownFrame& frame, int firstRow) {
  if (firstRow == 1) return frame;
  // Rows past the copied ones keep their initial value.
  ShownFrame moved{};
  std::copy(frame.begin() + cellIndex(firstRow, 1), frame.end(), moved.begin());
  return moved;
}

}  // namespace tuvonel::terminal
