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
IndexedImage scaledBand(const tuvonel::pixels::Picture& picture, int first, int count, PixelSize cell);

// Cell rows [first, first + count) as RGB bytes at the picture's own size.
std::vector<std::uint8_t> rgbRows(const tuvonel::pixels::Picture& picture, int first, int count);

}  // namespace tuvonel::terminal::graphics
