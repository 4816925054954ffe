#pragma once
// Character set block 0: 256 glyphs of 16 pixel rows, bit 7 leftmost.
#include <array>
#include <cstdint>
#include <string_view>

#include "console/machine/default_charset.h"
#include "console/machine/glyph_geometry.h"

namespace tuvonel {

struct CharGenerator {
  std::array<std::uint8_t, kCharSetBytes> rows = defaultCharSet();

  // Rows beyond the bytes given are programmed blank: a short font file
  // leaves them without data, and nothing past its end may show.
  void load(int code, std::string_view glyphRows) {
    for (int row = 0; row < kGlyphRows; ++row)
      rows[offset(code, row)] =
          row < static_cast<int>(glyphRows.size()) ? static_cast<std::uint8_t>(glyphRows[row]) : 0;
  }
  std::uint8_t row(int code, int row) const { return rows[offset(code, row)]; }
  void reset() { rows = defaultCharSet(); }
  friend bool operator==(const CharGenerator&, const CharGenerator&) = default;

 private:
  static int offset(int code, int row) { return (code & (kGlyphCount - 1)) * kGlyphRows + row; }
};

}  // namespace tuvonel
