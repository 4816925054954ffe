// The bell's square wave.
#include <gtest/gtest.h>

#include "backends/window/beeper.h"

namespace tuvonel::window {
namespace {

TEST(Beep, IsASquareWaveOfTheGivenPitchAndLength) {
  const auto wave = squareWave(48000, 896, std::chrono::milliseconds(150), 6000);
  ASSERT_EQ(wave.size(), 7200u);
  int turns = 0;
  for (std::size_t i = 0; i < wave.size(); ++i) {
    ASSERT_TRUE(wave[i] == 6000 || wave[i] == -6000) << i;
    if (i > 0 && wave[i] != wave[i - 1]) ++turns;
  }
  // Two turns a period: 896 Hz for 0.15 s is 134.4 periods.
  EXPECT_EQ(turns, 268);
  EXPECT_EQ(wave[0], 6000);
  EXPECT_EQ(wave[27], -6000);  // half a period is 26.8 samples
}

}  // namespace
}  // namespace tuvonel::window
