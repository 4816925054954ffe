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

inline Picture renderText(const Page& page, const Palette& palette, const CharGenerator& glyphs,
                          BlinkPhase blink = BlinkPhase::shown) {
  Picture picture;
  renderText(page, palette, glyphs, blink, picture);
  return picture;
}

}  // namespace tuvonel::pixels
