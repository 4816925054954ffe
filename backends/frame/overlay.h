#pragma once
// What the host draws over the machine's screen without touching its
// memory: the pointer's text-mode cursor today, and whatever else a display
// marks on the screen for its user (a find box, marked words, a selection).
// Each layer is a list of cells; the frame draws them over the page after
// it has looked for moved rows, so a scroll stays a scroll whatever lies
// over it, and a layer that changes damages only the cells it left and
// entered.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "console/machine/cell.h"
#include "console/machine/pointer_driver.h"

namespace tuvonel::frame {

// The layers, bottom first: a later one is drawn over an earlier one on the
// same cell. A new kind of mark gets its own layer here.
enum class OverlayLayer { marks, selection, find, pointer };
inline constexpr int kOverlayLayers = 4;

// One cell drawn over the screen (rows 1-25, columns 1-80): its code and
// attribute, where given, replace the screen's; `flip` is then XORed into
// the attribute (0x77 swaps the colours, as the mouse driver's cursor does).
struct OverlayCell {
  CellPosition at;
  std::optional<std::uint8_t> code;
  std::optional<std::uint8_t> attribute;
  std::uint8_t flip = 0;
  friend bool operator==(const OverlayCell&, const OverlayCell&) = default;
};

using OverlayCells = std::vector<OverlayCell>;

// The mouse driver's text cursor on `at`: the cell's colours swapped.
inline OverlayCell pointerCursorAt(CellPosition at) { return OverlayCell{at, std::nullopt, std::nullopt, 0x77}; }

// `cell` as `over` draws it.
inline Cell drawnOver(Cell cell, const OverlayCell& over) {
  if (over.code) cell.code = *over.code;
  if (over.attribute) cell.attribute = *over.attribute;
  cell.attribute ^= over.flip;
  return cell;
}

// `cells` drawn over `page`; a cell off the screen lands on its edge.
inline void drawOver(Page& page, const OverlayCells& cells) {
  for (const OverlayCell& over : cells) {
    const int row = std::clamp(over.at.row, 1, kRows), column = std::clamp(over.at.column, 1, kColumns);
    page.at(row, column) = drawnOver(page.at(row, column), over);
  }
}

}  // namespace tuvonel::frame
