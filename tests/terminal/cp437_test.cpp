// Code page 437 on a terminal: always one printable character per code.
#include "backends/terminal/cp437.h"

#include <gtest/gtest.h>

#include "console/code_page_437.h"

namespace tuvonel::terminal {
namespace {

// The machine's table, but code 0 (U+0000) and 255 (the no-break space)
// as a plain space, which every terminal shows blank.
TEST(Cp437, ShowsTheMachinesCharacterWithBlanksAsSpaces) {
  for (int code = 0; code < 256; ++code) {
    const auto c = static_cast<std::uint8_t>(code);
    const char32_t shown = code == 0 || code == 255 ? U' ' : codePage437Unicode(c);
    EXPECT_EQ(cp437ToUnicode(c), shown) << code;
  }
  EXPECT_EQ(cp437ToUnicode(1), U'☺');
  EXPECT_EQ(cp437ToUnicode(0xC9), U'╔');
}

TEST(Cp437, EveryCodeIsOnePrintableCharacterInUtf8AndInAscii) {
  const GlyphTable utf8 = glyphTableFor(true), ascii = glyphTableFor(false);
  for (int code = 0; code < 256; ++code) {
    const char32_t c = cp437ToUnicode(static_cast<std::uint8_t>(code));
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
