#pragma once
// Where the 80x25 screen sits on a terminal of any size: centred on a larger
// one, and on one of 24 rows as 24 of its rows. No screen of the program draws
// on row 25, so such a terminal shows rows 1 to 24 until row 25 holds
// something (the error stop's prompt), and rows 2 to 25 while it does.
#include "backends/terminal/shown_cells.h"
#include "console/machine/cell.h"
#include "console/machine/pointer_driver.h"

namespace tuvonel::terminal {

// The fewest rows a terminal may have to show the screen.
inline constexpr int kFewestRows = kRows - 1;

struct ScreenPlacement {
  int rows = kRows;       // how many rows of the screen are shown: 24 or 25
  int top = 0, left = 0;  // the terminal rows above and columns left of it
  int terminalRows = kRows, terminalColumns = kColumns;
  // No border around the screen: the terminal shows nothing else.
  bool fillsTerminal() const { return top == 0 && left == 0 && terminalRows == rows && terminalColumns == kColumns; }
  friend bool operator==(const ScreenPlacement&, const ScreenPlacement&) = default;
};

// For a terminal of at least 80x24; a terminal that gives no size (0) is
// taken to be 80x25.
ScreenPlacement placeScreen(int columns, int rows);

// The emulated row shown in the placed screen's first row: 1, or 2 when only 24 rows
// are shown and row 25 holds anything but the blank cells start-up leaves.
int firstShownRow(const Page& page, int rowsShown);

// The screen's cell (row, column) under the terminal's cell, both 1-based,
// with the screen placed so and emulated row `firstRow` at its top; a cell
// of the border round the screen is taken to the screen's nearest edge.
// The pointer path's one mapping, in the terminal's cells.
CellPosition screenCellAt(const ScreenPlacement& placement, int firstRow, int terminalColumn, int terminalRow);

// Moves row `firstRow` of `cells` to the top, the rows below following and
// unknown cells after them; in place, as the screen is 24 kB.
void moveToTop(ShownCells& cells, int firstRow);

}  // namespace tuvonel::terminal
