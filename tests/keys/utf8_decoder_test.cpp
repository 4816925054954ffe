// Typed text against UTF-8 as the standard spells it: characters of one to
// four bytes, and each kind of malformed input dropped without taking the
// well-formed characters round it along.
#include "backends/keys/utf8_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_names.h"

namespace tuvonel::keys {
namespace {

struct Text {
  const char* name;
  std::string bytes;
  std::vector<char32_t> characters;
};

void PrintTo(const Text& text, std::ostream* out) { *out << text.name; }

// clang-format off
const Text kTexts[] = {
    {"ascii",                     "Ab~",                          {U'A', U'b', U'~'}},
    {"two bytes",                 "\xC3\xA9",                     {U'\u00E9'}},
    {"lowest two byte",           "\xC2\x80",                     {U'\u0080'}},
    {"three bytes",               "\xE2\x82\xAC",                 {U'\u20AC'}},
    {"box drawing",               "\xE2\x95\x94\xE2\x95\x90",     {U'\u2554', U'\u2550'}},
    {"four bytes",                "\xF0\x9F\x98\x80",             {U'\U0001F600'}},
    {"highest code point",        "\xF4\x8F\xBF\xBF",             {U'\U0010FFFF'}},
    {"stray continuation",        "a\x80" "b",                    {U'a', U'b'}},
    {"overlong lead C0 and C1",   "\xC0\xAF\xC1\xBF" "a",         {U'a'}},
    {"lead past U+10FFFF",        "\xF5\x80\x80\x80\xFF" "a",     {U'a'}},
    {"lead broken by ascii",      "\xE2\x82" "a",                 {U'a'}},
    {"lead broken by a new lead", "\xE2\xC3\xA9",                 {U'\u00E9'}},
    {"cut off at the end",        "a\xF0\x9F\x98",                {U'a'}},
    {"one continuation too many", "\xC3\xA9\xA9" "a",             {U'\u00E9', U'a'}},
};
// clang-format on

class Utf8Text : public ::testing::TestWithParam<Text> {};

TEST_P(Utf8Text, DecodesToItsCharacters) { EXPECT_EQ(decodeUtf8(GetParam().bytes), GetParam().characters); }

// Byte by byte, as a terminal delivers them: a character only with its last
// byte, and a sequence left open while its continuation bytes are to come.
TEST_P(Utf8Text, ByteByByteGivesTheSameCharactersEachWithItsLastByte) {
  Utf8Decoder decoder;
  std::vector<char32_t> characters;
  for (const char byte : GetParam().bytes) {
    const auto character = decoder.feed(static_cast<std::uint8_t>(byte));
    if (character) {
      characters.push_back(*character);
      EXPECT_FALSE(decoder.open());
    }
  }
  EXPECT_EQ(characters, GetParam().characters);
}

INSTANTIATE_TEST_SUITE_P(Texts, Utf8Text, ::testing::ValuesIn(kTexts), tuvonel::testing::CaseNamed());

TEST(Utf8Decoder, ResetDropsAnOpenSequence) {
  Utf8Decoder decoder;
  decoder.feed(0xE2);
  decoder.feed(0x82);
  EXPECT_TRUE(decoder.open());
  decoder.reset();
  EXPECT_FALSE(decoder.open());
  EXPECT_EQ(decoder.feed(0xAC), std::nullopt) << "a stray continuation after the reset";
}

}  // namespace
}  // namespace tuvonel::keys
