#pragma once
// Cuts the screen picture into what the encoders send: runs of changed cell
// rows, a band of rows scaled to the terminal's cell size as an indexed
// picture, and rows as plain RGB.
#include <cstdint>
#include <optional>
#include <vector>

#include "backends/damage/changed_rows.h"
#include "backends/pixels/picture.h"
#include "backends/terminal/graphics/graphics_probe.h"
#include "backends/terminal/graphics/indexed_image.h"

namespace tuvonel::terminal::graphics {

using RowRun = damage::RowRun;  // cell rows

// The runs of cell rows in which `next` differs from `shown`; every row when
// `shown` is null.
std::vector<RowRun> changedRows(const tuvonel::pixels::Picture* shown, const tuvonel::pixels::Picture& next);

// Rows that moved between two frames, as the viewer's scrolling moves them:
// rows [top, bottom] of `next` are rows [top + shift, bottom + shift] of
// `shown` (shift > 0: moved up). The shift that leaves the most changed rows
// in place, when that is at least `fewestRows`.
struct RowShift {
  int top = 0, bottom = 0, shift = 0;
  friend bool operator==(const RowShift&, const RowShift&) = default;
};
std::optional<RowShift> movedRows(const tuvonel::pixels::Picture& shown, const tuvonel::pixels::Picture& next,
                                  int fewestRows = 3);
// `shown` scrolled as the terminal scrolls it; rows that come in are marked
// unknown (no picture has them), so they count as changed.
void applyShift(tuvonel::pixels::Picture& shown, const RowShift& moved);

// Cell rows [first, first + count) with each 9x16 cell scaled to `cell`
// pixels by the nearest dot, the same in every cell, so edges stay sharp.
// The screen has at most 16 colours, so the band's colours fit.
IndexedImage scaledBand(const tuvonel::pixels::Picture& picture, int first, int count, PixelSize cell);

// Cell rows [first, first + count) as RGB bytes at the picture's own size.
std::vector<std::uint8_t> rgbRows(const tuvonel::pixels::Picture& picture, int first, int count);

}  // namespace tuvonel::terminal::graphics
