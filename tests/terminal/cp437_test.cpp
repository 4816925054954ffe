// Code page 437 on a terminal: always one printable character per code.
#include "backends/terminal/cp437.h"
#include "console/machine/code_page_437.h"

#include <gtest/gtest.h>

namespace tuvonel::terminal {
namespace {

// Well-known codes with the characters the code page's published mapping
// gives them, but code 0 (U+0000) and 255 (the no-break space) as a plain
// space, which every terminal shows blank.
TEST(Cp437, ShowsThePublishedCharacterWithBlanksAsSpaces) {
  struct Case {
    int code;
    char32_t shown;
  };
  const Case cases[] = {
      {0x00, U' '},   {0x01, 0x263A}, {0x0F, 0x263C}, {0x14, 0x00B6}, {0x18, 0x2191}, {0x41, U'A'},
      {0x7F, 0x2302}, {0x80, 0x00C7}, {0x9B, 0x00A2}, {0xB0, 0x2591}, {0xB3, 0x2502}, {0xC4, 0x2500},
      {0xC9, 0x2554}, {0xCD, 0x2550}, {0xDB, 0x2588}, {0xE1, 0x00DF}, {0xE6, 0x00B5}, {0xEC, 0x221E},
      {0xF8, 0x00B0}, {0xFB, 0x221A}, {0xFE, 0x25A0}, {0xFF, U' '},
  };
  for (const Case& c : cases) EXPECT_EQ(cp437ToPrintableUnicode(static_cast<std::uint8_t>(c.code)), c.shown) << c.code;
}

TEST(Cp437, EveryCodeIsOnePrintableCharacterInUtf8AndInAscii) {
  const GlyphTable utf8 = glyphTableFor(true), ascii = glyphTableFor(false);
  for (int code = 0; code < 256; ++code) {
    const char32_t c = cp437ToPrintableUnicode(static_cast<std::uint8_t>(code));
    EXPECT_TRUE(c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0)) << code;
    EXPECT_EQ(utf8.text[code], utf8Of(c));
    ASSERT_EQ(ascii.text[code].size(), 1u);
    EXPECT_TRUE(ascii.text[code][0] >= 0x20 && ascii.text[code][0] < 0x7F) << code;
  }
  EXPECT_EQ(ascii.text[0xC9], "+");
  EXPECT_EQ(ascii.text[0xCD], "=");
  EXPECT_EQ(ascii.text[0xB3], "|");
  EXPECT_EQ(ascii.text[0x82], "e");
  EXPECT_EQ(ascii.text[0xDB], "#");
}

}  // namespace
}  // namespace tuvonel::terminal
