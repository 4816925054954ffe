// Code page 437, the machine's character set: the table and the way back.
#include "console/machine/code_page_437.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace tuvonel {
namespace {

TEST(CodePage437Table, KnownCodes) {
  struct Case {
    int code;
    char32_t unicode;
  };
  const Case cases[] = {
      // clang-format off
      {0, 0x0000},   {1, 0x263A},   {3, 0x2665},   {7, 0x2022},   {10, 0x25D9},  {15, 0x263C},
      {16, 0x25BA},  {17, 0x25C4},  {19, 0x203C},  {20, 0x00B6},  {21, 0x00A7},  {28, 0x221F},
      {31, 0x25BC},  {32, 0x0020},  {65, U'A'},    {126, U'~'},   {127, 0x2302}, {128, 0x00C7},
      {134, 0x00E5}, {155, 0x00A2}, {158, 0x20A7}, {159, 0x0192}, {169, 0x2310}, {176, 0x2591},
      {179, 0x2502}, {186, 0x2551}, {201, 0x2554}, {205, 0x2550}, {219, 0x2588}, {223, 0x2580},
      {224, 0x03B1}, {225, 0x00DF}, {230, 0x00B5}, {237, 0x03C6}, {249, 0x2219}, {250, 0x00B7},
      {254, 0x25A0}, {255, 0x00A0},
      // clang-format on
  };
  for (const auto& c : cases)
    EXPECT_EQ(codePage437Unicode(static_cast<std::uint8_t>(c.code)), c.unicode) << "code " << c.code;
}

TEST(CodePage437Table, ControlCodesAreTheirGraphicForms) {
  const std::u32string low = U"☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";
  for (int code = 1; code < 32; ++code)
    EXPECT_EQ(codePage437Unicode(static_cast<std::uint8_t>(code)), low[code - 1]) << "code " << code;
  EXPECT_EQ(codePage437Unicode(127), U'⌂');
}

TEST(CodePage437Table, EveryCodeShowsADifferentCharacter) {
  std::set<char32_t> seen;
  for (int code = 0; code < 256; ++code)
    EXPECT_TRUE(seen.insert(codePage437Unicode(static_cast<std::uint8_t>(code))).second)
        << "code " << code << " repeats a character";
}

// Both lookups give every printable code back from its character.
TEST(CodePage437Lookup, PrintableCodesComeBackFromTheirCharacter) {
  for (int code = 0; code < 256; ++code) {
    if (code < 32 || code == 127) continue;
    const char32_t c = codePage437Unicode(static_cast<std::uint8_t>(code));
    EXPECT_EQ(codePage437CodeOf(c), code) << "code " << code;
    EXPECT_EQ(codePage437CodeOrLookAlikeOf(c), code) << "code " << code;
  }
}

TEST(CodePage437Lookup, ControlsAndCharactersOutsideTheCodePageHaveNoCode) {
  const char32_t none[] = {
      0x0000, 0x0009, 0x001B,  0x007F,  // control characters, typed as keys instead
      U'☺',   U'►',   U'⌂',             // graphic forms of the control codes
      0x0080, 0x009B,                   // C1 controls, whose numbers are code page letters
      U'€',   U'Ő',   0x1F600,          // not in the code page
  };
  for (char32_t c : none) {
    EXPECT_EQ(codePage437CodeOf(c), -1) << std::hex << static_cast<unsigned>(c);
    EXPECT_EQ(codePage437CodeOrLookAlikeOf(c), -1) << std::hex << static_cast<unsigned>(c);
  }
}

// Keyboards type Greek letters for the sharp s and the micro sign; only the
// look-alike lookup takes them.
TEST(CodePage437Lookup, LookAlikesTypedForLettersOfTheCodePage) {
  struct Case {
    char32_t typed;
    int code;
  };
  const Case cases[] = {{0x03B2, 0xE1}, {0x03BC, 0xE6}};  // beta, Greek mu
  for (const Case& c : cases) {
    EXPECT_EQ(codePage437CodeOrLookAlikeOf(c.typed), c.code) << std::hex << static_cast<unsigned>(c.typed);
    EXPECT_EQ(codePage437CodeOf(c.typed), -1) << std::hex << static_cast<unsigned>(c.typed);
  }
}

}  // namespace
}  // namespace tuvonel
