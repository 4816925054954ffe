#pragma once
// The adapter's built-in 8x16 code page 437 character set: what setTextMode
// puts back into the character generator. 256 glyphs of 16 row bytes, glyph c
// at offset 16 * c, bit 7 the leftmost pixel.
#include <array>
#include <cstdint>

#include "console/machine/glyph_geometry.h"

namespace tuvonel {
const std::array<std::uint8_t, kCharSetBytes>& defaultCharSet();
}
