// The font converter's view of code page 437: the characters it looks a
// code's glyph up under.
#include "tools/fontconv/cp437_unicode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace tuvonel::fontconv {
namespace {

// Well-known codes with the characters the code page's published mapping
// gives them; code 0 is U+0000 here, not a stand-in.
TEST(Cp437Table, CandidatesStartWithThePublishedCharacter) {
  struct Case {
    int code;
    char32_t exact;
  };
  const Case cases[] = {
      {0x00, 0x0000}, {0x01, 0x263A}, {0x10, 0x25BA}, {0x41, U'A'},   {0x7F, 0x2302}, {0x80, 0x00C7}, {0xB3, 0x2502},
      {0xC9, 0x2554}, {0xDB, 0x2588}, {0xE1, 0x00DF}, {0xE6, 0x00B5}, {0xFE, 0x25A0}, {0xFF, 0x00A0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cp437ToExactUnicode(c.code), c.exact) << "code " << c.code;
    auto candidates = cp437Candidates(c.code);
    ASSERT_FALSE(candidates.empty()) << "code " << c.code;
    EXPECT_EQ(candidates[0], c.exact) << "code " << c.code;
  }
  // The pointers are often only in fonts as the triangles U+25B6 / U+25C0.
  auto right = cp437Candidates(16);
  EXPECT_NE(std::find(right.begin(), right.end(), char32_t{0x25B6}), right.end());
  auto left = cp437Candidates(17);
  EXPECT_NE(std::find(left.begin(), left.end(), char32_t{0x25C0}), left.end());
  EXPECT_EQ(cp437Candidates(65).size(), 1u);
}

TEST(Cp437Table, RejectsCodesOutsideTheTable) {
  EXPECT_THROW(cp437ToExactUnicode(-1), std::out_of_range);
  EXPECT_THROW(cp437ToExactUnicode(256), std::out_of_range);
  EXPECT_THROW(cp437Candidates(256), std::out_of_range);
}

}  // namespace
}  // namespace tuvonel::fontconv
