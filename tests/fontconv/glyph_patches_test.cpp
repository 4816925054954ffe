/*
 * Feeds patch texts to parseGlyphPatches and single rows to widenStems, then compares row bytes,
 * whose bit 7 is the leftmost dot. The texts are built with rows(), so row counts and fault lines
 * can be worked out from each case.
 */
#include "tools/fontconv/glyph_patches.h"

#include <gtest/gtest.h>

#include <string>

#include "tools/fontconv/stem_widening.h"

namespace tuvonel::fontconv {
namespace {

std::string rows(int n, const std::string& row = "........") {
  std::string s;
  for (int i = 0; i < n; ++i) s += row + "\n";
  return s;
}

TEST(GlyphPatches, ReadsQuotedCharactersAndCodes) {
  // Both glyphs come to 16 rows, 2 + 1 + 13 and 15 + 1. "..##...." is 00110000, or 0x30.
  std::string text =
      "% a comment\n\n'l'\n" + rows(2) + "..##....\n" + rows(13) + "\n201\r\n" + rows(15, "########") + "#.......\n";
  GlyphPatches p = parseGlyphPatches(text, "test.txt");
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p.at('l')[2], 0x30);
  EXPECT_EQ(p.at('l')[3], 0);
  EXPECT_EQ(p.at(201)[0], 0xFF);
  EXPECT_EQ(p.at(201)[15], 0x80);
}

TEST(GlyphPatches, FaultsNameTheirLine) {
  struct Case {
    const char* what;
    std::string text;
    const char* message;
  };
  const Case cases[] = {
      {"no header", "..##....\n", "test.txt:1: expected a character"},
      {"code too big", "256\n" + rows(16), "test.txt:1: expected a character"},
      {"short row", "'a'\n" + rows(3) + "..##\n", "test.txt:5: a glyph row"},
      {"foreign dot", "'a'\n" + rows(3, "..x....."), "test.txt:2: a glyph row"},
      {"cut short", "'a'\n" + rows(7), "test.txt:8: the last glyph has 7 of its 16 rows"},
      {"twice", "'a'\n" + rows(16) + "97\n" + rows(16), "test.txt:18: code 97 is patched twice"},
  };
  for (const auto& c : cases) {
    try {
      parseGlyphPatches(c.text, "test.txt");
      ADD_FAILURE() << c.what << ": no error";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << c.what << ": " << e.what();
    }
  }
}

TEST(StemWidening, GrowsLeftAndKeepsCountersOpen) {
  struct Case {
    std::uint8_t in, out;
    const char* what;
  };
  // A lit dot spreads one column left unless that would close a one-dot gap. In 00010010 columns 3
  // and 6 spread to 2 and 5, and column 4 stays empty.
  const Case cases[] = {
      {0b01000010, 0b11000110, "H's stems become two dots, column 7 stays free"},
      {0b10101010, 0b10101010, "m's one-dot gaps stay open"},
      {0b01111100, 0b11111100, "a bar gains one dot on its left"},
      {0b10000000, 0b10000000, "nothing left of column 0"},
      {0b00010010, 0b00110110, "two strokes three apart both grow"},
  };
  for (const auto& c : cases) {
    CellGlyph g{};
    g[5] = c.in;
    EXPECT_EQ(widenStems(g)[5], c.out) << c.what;
  }
}

}  // namespace
}  // namespace tuvonel::fontconv
