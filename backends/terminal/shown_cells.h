#pragma once
// Page 0 as the terminal is to show it: each cell's code with its colours
// resolved through the palette. What is shown and what is to be shown are compared in this form, so a
// palette change reaches every cell it recolours, and only those.
#include <array>
#include <cstdint>

#include "backends/terminal/colour.h"
#include "console/machine/cell.h"
#include "console/machine/palette.h"

namespace tuvonel::terminal {

struct ShownCell {
  std::uint8_t code = 0;
  bool blink = false;
  ColourToken foreground = 0;  // 0: not known (never equal to a real cell)
  ColourToken background = 0;
  bool known() const { return foreground != 0; }
  friend bool operator==(const ShownCell&, const ShownCell&) = default;
};

using ShownCells = std::array<ShownCell, kRows * kColumns>;

inline int cellIndex(int row, int column) { return (row - 1) * kColumns + (column - 1); }

// Attribute bits 0-3 pick the foreground register, 4-6 the background one,
// bit 7 blinks. Into a kept screen: a whole one is 24 kB, too much to
// hand out by value on every frame.
void resolveCellsInto(ShownCells& shown, const Page& page, const Palette& palette, ColourDepth depth);

inline ShownCells resolveCells(const Page& page, const Palette& palette, ColourDepth depth) {
  ShownCells shown;
  resolveCellsInto(shown, page, palette, depth);
  return shown;
}

}  // namespace tuvonel::terminal
