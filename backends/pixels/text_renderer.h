#pragma once
// Draws the text screen as the VGA's attribute controller does in 80x25
// text mode with 9-dot characters: each glyph row gives dots 1-8 and the
// ninth dot repeats the eighth for the line-drawing codes 0xC0-0xDF (so
// their lines join up) and is background for every other code. Attribute
// bits 0-3 pick the foreground register, bits 4-6 the background register,
// bit 7 blinks the foreground; the palette registers give EGA colours.
#include "backends/pixels/blink.h"
#include "backends/pixels/picture.h"
#include "console/machine/cell.h"
#include "console/machine/char_generator.h"
#include "console/machine/palette.h"

namespace tuvonel::pixels {

void renderText(const Page& page, const Palette& palette, const CharGenerator& glyphs, BlinkPhase blink, Picture& into);
// Only cell rows [first, first + count) (0-based), the rest of `into` kept.
void renderRows(const Page& page, const Palette& palette, const CharGenerator& glyphs, BlinkPhase blink, int first,
                int count, Picture& into);
// The same into `out`, rows of kPictureWidth pixels from cell row `first`'s top.
void renderRowsTo(const Page& page, const Palette& palette, const CharGenerator& glyphs, BlinkPhase blink, int first,
                  int count, std::uint32_t* out);
// Only the cells of columns [firstColumn, firstColumn + columns) of those rows.
void renderCells(const Page& page, const Palette& palette, const CharGenerator& glyphs, BlinkPhase blink, int first,
                 int count, int firstColumn, int columns, Picture& into);
void renderCellsTo(const Page& page, const Palette& palette, const CharGenerator& glyphs, BlinkPhase blink, int first,
                   int count, int firstColumn, int columns, std::uint32_t* out);

inline Picture renderText(const Page& page, const Palette& palette, const CharGenerator& glyphs,
                          BlinkPhase blink = BlinkPhase::shown) {
  Picture picture;
  renderText(page, palette, glyphs, blink, picture);
  return picture;
}

}  // namespace tuvonel::pixels
