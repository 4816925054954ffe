/*
 * Resolves a page like resolveCells, through a table of 16 tokens, but takes each token from the
 * palette's colour whatever the depth.
 */
#include "backends/terminal/shown_frame.h"

namespace tuvonel::terminal {

ShownFrame resolveFrame(const Page& page, const Palette& palette, ColourDepth depth) {
  std::array<ColourToken, 16> tokens{};
  for (int i = 0; i < 16; ++i) tokens[i] = colourToken(palette.colourOf(i), depth);
  ShownFrame frame;
  for (std::size_t i = 0; i < frame.size(); ++i) {
    const Cell cell = page.cells[i];
    frame[i] = ShownCell{cell.code, cell.blinks(), tokens[cell.foreground()], tokens[cell.background()]};
  }
  return frame;
}

}  // namespace tuvonel::terminal
