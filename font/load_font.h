#pragma once
// The font loader: a .FNT file into the character generator, behind a
// progress box.
#include <string_view>

namespace tuvonel {

// Programs the 256 glyphs of a headerless 8x16 font file into the character
// generator, one code per retrace, behind a "LOADING FONT" box with a bar of
// ten blocks. A missing file is created empty; rows without a byte load blank.
void loadFont(std::string_view fileName);

}  // namespace tuvonel
