#pragma once
// A band of cell rows for a terminal whose cells are smaller than the VGA's
// 9x16: each cell reduced by area (as the pixels library does it), so every
// stroke keeps its place in the letter, fainter where it falls between two
// pixels. A text cell has two colours, so each pixel is its share of the
// foreground, rounded to a quarter, mixed in linear light: three exact blends
// a pair of colours, few enough for the sixel passes to stay cheap. An image
// takes the terminal's colour registers: the most used colours exactly, any
// others (a band of many colour pairs) as the nearest of those.
#include <cstddef>

#include "backends/pixels/picture.h"
#include "backends/terminal/graphics/graphics_probe.h"
#include "backends/terminal/graphics/indexed_image.h"

namespace tuvonel::terminal::graphics {

// Cells that scaling by the nearest dot would lose dots of.
inline bool smallerThanTheVga(PixelSize cell) {
  return cell.width < tuvonel::pixels::kCellWidth || cell.height < tuvonel::pixels::kCellHeight;
}

// Cell rows [first, first + count), their first `columns` cells, at `cell`
// pixels a cell, in at most `mostColours` colours.
IndexedImage reducedBand(const tuvonel::pixels::Picture& picture, int first, int count, PixelSize cell,
                         std::size_t mostColours, int columns = kColumns);

}  // namespace tuvonel::terminal::graphics
