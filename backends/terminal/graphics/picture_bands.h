#pragma once
// Cuts the screen picture into what the encoders send: a band of rows
// scaled to the terminal's cell size as an indexed picture, and rows as
// plain RGB.
#include <cstdint>
#include <vector>

#include "backends/pixels/picture.h"
#include "backends/terminal/graphics/graphics_probe.h"
#include "backends/terminal/graphics/indexed_image.h"

namespace tuvonel::terminal::graphics {

// Cell rows [first, first + count) with each 9x16 cell scaled to `cell`
// pixels by the nearest dot, the same in every cell, so edges stay sharp.
// The screen has at most 16 colours, so the band's colours fit.
// Only the cells of columns [firstColumn, firstColumn + columns) when given.
IndexedImage scaledBand(const tuvonel::pixels::Picture& picture, int first, int count, PixelSize cell,
                        int firstColumn = 0, int columns = kColumns);

// The cells of rows [first, first + count), columns [firstColumn,
// firstColumn + columns), copied into `scratch` at its left edge, the same
// rows: for what reads a band from the picture's first column.
const tuvonel::pixels::Picture& columnsAtLeft(const tuvonel::pixels::Picture& picture, int first, int count,
                                              int firstColumn, int columns, tuvonel::pixels::Picture& scratch);

// Cell rows [first, first + count) as RGB bytes at the picture's own size;
// of each only the cells of columns [firstColumn, firstColumn + columns)
// when given.
std::vector<std::uint8_t> rgbRows(const tuvonel::pixels::Picture& picture, int first, int count, int firstColumn = 0,
                                  int columns = kColumns);

}  // namespace tuvonel::terminal::graphics
