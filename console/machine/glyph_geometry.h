#pragma once
// The shape of the character generator's glyphs: 256 codes, each 16 pixel
// rows of one byte (bit 7 the leftmost of its 8 dots), so that a whole
// character set, as a .FNT file holds it, is 4096 bytes. The display draws
// each glyph in a cell 9 dots wide.

namespace tuvonel {

inline constexpr int kGlyphCount = 256;
inline constexpr int kGlyphRows = 16;
inline constexpr int kGlyphDots = 8;  // per row byte
inline constexpr int kCharSetBytes = kGlyphCount * kGlyphRows;
inline constexpr int kCellDots = 9;  // a cell's width on the screen

}  // namespace tuvonel
