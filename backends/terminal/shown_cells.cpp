/*
 * Looks up the sixteen colour tokens once, then builds each cell from that table.
 */
#include "backends/terminal/shown_cells.h"

namespace tuvonel::terminal {

void resolveCellsInto(ShownCells& shown, const Page& page, const Palette& palette, ColourDepth depth) {
  std::array<ColourToken, 16> tokens{};
  // With consolePalette a token depends on the register number alone; the palette is not read.
  for (int i = 0; i < 16; ++i)
    tokens[i] = depth == ColourDepth::consolePalette ? consoleColourToken(i) : colourToken(palette.colourOf(i), depth);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const Cell cell = page.cells[i];
    shown[i] = ShownCell{cell.code, cell.blinks(), tokens[cell.foreground()], tokens[cell.background()]};
  }
}

}  // namespace tuvonel::terminal
