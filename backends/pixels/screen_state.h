#pragma once
// What the VGA draws the text screen from: page 0, the palette registers and
// the character generator, as a screenshot takes them.
#include "console/machine/cell.h"
#include "console/machine/char_generator.h"
#include "console/machine/palette.h"

namespace tuvonel::pixels {

struct ScreenState {
  Page screen;
  Palette palette;
  CharGenerator glyphs;
  friend bool operator==(const ScreenState&, const ScreenState&) = default;
};

}  // namespace tuvonel::pixels
