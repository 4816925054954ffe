#pragma once
// A picture of character sets side by side, each a 16x16 grid of its 256
// glyphs over a checkerboard of cells (so glyphs meant to meet the cell
// edges can be seen doing so), labelled in the built-in set.
#include <string>
#include <vector>

#include "tools/fontconv/cell_glyph.h"
#include "tools/fontconv/rgb_image.h"

namespace tuvonel::fontconv {

struct SheetEntry {
  std::string title;   // e.g. the file name
  std::string source;  // where it came from
  CharSet set;
};

struct SheetLayout {
  int columns = 4;  // panels side by side
  int scale = 2;    // image pixels per glyph pixel side
};

RgbImage renderContactSheet(const std::vector<SheetEntry>& entries, const CharSet& labelFont,
                            const SheetLayout& layout);

}  // namespace tuvonel::fontconv
