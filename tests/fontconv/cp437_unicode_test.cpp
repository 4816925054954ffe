// The font converter's view of code page 437: the characters it looks a
// code's glyph up under.
#include "cp437_unicode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "console/code_page_437.h"

namespace fontconv {
namespace {

TEST(Cp437Table, CandidatesStartWithTheExactCharacter) {
  for (int code = 0; code < 256; ++code) {
    auto c = cp437Candidates(code);
    ASSERT_FALSE(c.empty());
    const char32_t exact = tuvonel::codePage437Unicode(static_cast<std::uint8_t>(code));
    EXPECT_EQ(cp437ToUnicode(code), exact) << "code " << code;
    EXPECT_EQ(c[0], exact) << "code " << code;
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
