/*
 * Pure arithmetic with no state of its own: the terminal's size gives the offsets, the page's last
 * row decides the first row shown, and the cell mapping combines the two.
 */
#include "backends/terminal/screen_placement.h"

#include <algorithm>

#include "backends/frame/pointer_path.h"

namespace tuvonel::terminal {

ScreenPlacement placeScreen(int columns, int rows) {
  if (columns <= 0 || rows <= 0) return ScreenPlacement{};
  ScreenPlacement placement;
  placement.rows = std::min(rows, kRows);
  // An odd spare row goes below: 30 rows leave 5, so 2 above and 3 below.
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
  // With 24 rows shown, 25 - 24 + 1 starts at row 2.
  return blank ? 1 : kRows - rowsShown + 1;
}

CellPosition screenCellAt(const ScreenPlacement& placement, int firstRow, int terminalColumn, int terminalRow) {
  return frame::terminalCellAt(frame::terminalArea(placement.top, placement.left, firstRow, placement.rows),
                               terminalColumn, terminalRow);
}

void moveToTop(ShownCells& cells, int firstRow) {
  if (firstRow == 1) return;
  // The ranges overlap; copying forwards is sound because the destination starts before the
  // source.
  const auto rest = std::copy(cells.begin() + cellIndex(firstRow, 1), cells.end(), cells.begin());
  std::fill(rest, cells.end(), ShownCell{});
}

}  // namespace tuvonel::terminal
