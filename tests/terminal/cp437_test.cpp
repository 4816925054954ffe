// Code page 437 on a terminal: always one printable character per code.
#include "backends/terminal/cp437.h"

#include <gtest/gtest.h>

namespace tuvonel::terminal {
namespace {

TEST(Cp437, ControlCodesShowAsTheirGraphicForms) {
  const std::u32string low = U" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";
  for (int code = 0; code < 32; ++code) EXPECT_EQ(cp437ToUnicode(static_cast<std::uint8_t>(code)), low[code]) << code;
  EXPECT_EQ(cp437ToUnicode(127), U'⌂');
  EXPECT_EQ(cp437ToUnicode(0x9B), U'¢');
  EXPECT_EQ(cp437ToUnicode(0xC9), U'╔');
  EXPECT_EQ(cp437ToUnicode(0xDB), U'█');
  EXPECT_EQ(cp437ToUnicode(0xFF), U' ');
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

TEST(Cp437, TypedCharactersFindTheirCodeButNeverAControlCode) {
  for (int code = 0x80; code < 0xFF; ++code)
    EXPECT_EQ(cp437FromUnicode(cp437ToUnicode(static_cast<std::uint8_t>(code))), code) << code;
  EXPECT_EQ(cp437FromUnicode(U'\u00A0'), 0xFF);
  EXPECT_EQ(cp437FromUnicode(U'A'), 'A');
  EXPECT_EQ(cp437FromUnicode(U'☺'), -1);
  EXPECT_EQ(cp437FromUnicode(U'€'), -1);
  EXPECT_EQ(cp437FromUnicode(0x1B), -1);
}

}  // namespace
}  // namespace tuvonel::terminal
