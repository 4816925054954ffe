/*
 * Checks that clockTextOf writes a time as HH:MM:SS rounded to the nearest second, on both sides
 * of the half second and where rounding carries. Each case becomes a test of its own, named from
 * its expected text.
 */
#include "console/machine/clock_text.h"
#include "test_names.h"

#include <gtest/gtest.h>

namespace tuvonel {
namespace {

struct ClockCase {
  // Hour, minute, second and hundredths: {12, 34, 56, 50} lies half a second past 56 and rounds up
  // to 57.
  LocalTime time;
  const char* expected;
};

class ClockTextRounding : public ::testing::TestWithParam<ClockCase> {};

TEST_P(ClockTextRounding, RoundsToTheNearestSecond) { EXPECT_EQ(clockTextOf(GetParam().time), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Times, ClockTextRounding,
                         ::testing::Values(ClockCase{{12, 34, 56, 49}, "12:34:56"},  //
                                           ClockCase{{12, 34, 56, 50}, "12:34:57"},  //
                                           ClockCase{{0, 0, 0, 0}, "00:00:00"},      //
                                           ClockCase{{9, 5, 7, 0}, "09:05:07"},      //
                                           ClockCase{{10, 59, 59, 99}, "11:00:00"},  // carries into minutes and hours
                                           ClockCase{{23, 59, 59, 50}, "00:00:00"},  // past 23 becomes 00
                                           ClockCase{{23, 59, 59, 49}, "23:59:59"}),
                         [](const ::testing::TestParamInfo<ClockCase>& info) {
                           // Test names must differ within a suite, and 00:00:00 is expected
                           // twice, so the index goes in as well.
                           return testing::caseName(info.param.expected, info.index);
                         });

}  // namespace
}  // namespace tuvonel
