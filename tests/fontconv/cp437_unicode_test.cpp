#include "cp437_unicode.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

namespace fontconv {
namespace {

TEST(Cp437Table, KnownCodes) {
  struct Case {
    int code;
    char32_t unicode;
  };
  const Case cases[] = {
      {0, 0x0000},    {1, 0x263A},  {3, 0x2665},  {7, 0x2022},   {10, 0x25D9},  {15, 0x263C},
      {16, 0x25BA},   {17, 0x25C4}, {19, 0x203C}, {20, 0x00B6},  {21, 0x00A7},  {28, 0x221F},
      {31, 0x25BC},   {32, 0x0020}, {65, U'A'},   {126, U'~'},   {127, 0x2302}, {128, 0x00C7},
      {134, 0x00E5},  {158, 0x20A7}, {159, 0x0192}, {169, 0x2310}, {176, 0x2591}, {179, 0x2502},
      {186, 0x2551},  {201, 0x2554}, {205, 0x2550}, {219, 0x2588}, {223, 0x2580}, {224, 0x03B1},
      {225, 0x00DF},  {230, 0x00B5}, {237, 0x03C6}, {249, 0x2219}, {250, 0x00B7}, {254, 0x25A0},
      {255, 0x00A0},
  };
  for (const auto& c : cases) EXPECT_EQ(cp437ToUnicode(c.code), c.unicode) << "code " << c.code;
}

TEST(Cp437Table, EveryCodeShowsADifferentCharacter) {
  std::set<char32_t> seen;
  for (int code = 0; code < 256; ++code)
    EXPECT_TRUE(seen.insert(cp437ToUnicode(code)).second) << "code " << code << " repeats a character";
}

TEST(Cp437Table, CandidatesStartWithTheExactCharacter) {
  for (int code = 0; code < 256; ++code) {
    auto c = cp437Candidates(code);
    ASSERT_FALSE(c.empty());
    EXPECT_EQ(c[0], cp437ToUnicode(code)) << "code " << code;
  }
  // The pointers are often only in fonts as the triangles U+25B6 / U+25C0.
  auto right = cp437Candidates(16);
  EXPECT_NE(std::find(right.begin(), right.end(), char32_t{0x25B6}), right.end());
  auto left = cp437Candidates(17);
  EXPECT_NE(std::find(left.begin(), left.end(), char32_t{0x25C0}), left.end());
  EXPECT_EQ(cp437Candidates(65).size(), 1u);
}

TEST(Cp437Table, RejectsCodesOutsideTheTable) {
  EXPECT_THROW(cp437ToUnicode(-1), std::out_of_range);
  EXPECT_THROW(cp437ToUnicode(256), std::out_of_range);
  EXPECT_THROW(cp437Candidates(256), std::out_of_range);
}

}  // namespace
}  // namespace fontconv
