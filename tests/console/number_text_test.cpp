/*
 * Compares the text that numberText gives for a float with the expected characters, spaces
 * included. The values cover both signs, fractions and the step from plain digits to an exponent.
 */
#include "console/machine/number_text.h"
#include "test_names.h"

#include <gtest/gtest.h>

namespace tuvonel {
namespace {

struct NumberCase {
  float value;
  const char* expected;
};

class NumberTextFormat : public ::testing::TestWithParam<NumberCase> {};

// The first place holds a minus or, for zero and above, a space, and one space always follows the
// digits: 800 gives " 800 " and -3 gives "-3 ".
TEST_P(NumberTextFormat, SignDigitsAndTrailingSpace) { EXPECT_EQ(numberText(GetParam().value), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Values, NumberTextFormat,
                         ::testing::Values(NumberCase{0, " 0 "},              //
                                           NumberCase{800, " 800 "},          //
                                           NumberCase{-3, "-3 "},             //
                                           NumberCase{9999999, " 9999999 "},  // whole below 10,000,000: no exponent
                                           NumberCase{10000000, " 1E+07 "},   //
                                           NumberCase{0.5f, " .5 "},          // no leading zero
                                           NumberCase{-2.25f, "-2.25 "},      //
                                           NumberCase{1234.5f, " 1234.5 "}),
                         [](const ::testing::TestParamInfo<NumberCase>& info) {
                           // The expected texts hold spaces, points and signs, which a gtest name
                           // may not contain, so they pass through caseName with the index.
                           return testing::caseName(info.param.expected, info.index);
                         });

}  // namespace
}  // namespace tuvonel
