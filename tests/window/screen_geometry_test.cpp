// Where the screen goes in the window, and the window's first size.
#include <gtest/gtest.h>

#include "backends/window/screen_geometry.h"

namespace tuvonel::window {
namespace {

TEST(ScreenArea, WholeStepsOf720By540CentredWithBlackBorders) {
  struct Case {
    int width, height;
    Area area;
  };
  const Case cases[] = {
      {720, 540, {0, 0, 720, 540}},        // scale 1
      {800, 600, {40, 30, 720, 540}},      // not yet room for 2
      {1440, 1080, {0, 0, 1440, 1080}},    // scale 2 (a HiDPI drawable of a 720x540 window)
      {1920, 1080, {240, 0, 1440, 1080}},  // full HD: bars left and right
      {2560, 1440, {560, 180, 1440, 1080}},
      {3840, 2160, {480, 0, 2880, 2160}},  // 4K: scale 4
      {2000, 540, {640, 0, 720, 540}},     // wide and low
      {640, 480, {0, 0, 640, 480}},        // below scale 1: fitted, still 4:3
      {640, 300, {120, 0, 400, 300}},
      {400, 600, {0, 150, 400, 300}},
  };
  for (const Case& c : cases) EXPECT_EQ(screenAreaIn(c.width, c.height), c.area) << c.width << "x" << c.height;
}

TEST(ScreenArea, TheSharpStageIsAWholeMultipleOfThePictureAtLeastAsLargeAsTheArea) {
  struct Case {
    Area area;
    Area stage;
  };
  const Case cases[] = {
      {{0, 0, 720, 540}, {0, 0, 720, 800}},     // rows doubled, smoothed down to 1.35
      {{0, 0, 1440, 1080}, {0, 0, 1440, 1200}},
      {{0, 0, 640, 480}, {0, 0, 720, 800}},
      {{0, 0, 2880, 2160}, {0, 0, 2880, 2400}},
  };
  for (const Case& c : cases) EXPECT_EQ(sharpStageFor(c.area), c.stage) << c.area.width << "x" << c.area.height;
}

TEST(WindowScale, TheLargestWholeScaleThatFitsTheDesktop) {
  EXPECT_EQ(windowScaleFor(1920, 1050), 1);
  EXPECT_EQ(windowScaleFor(2560, 1400), 2);
  EXPECT_EQ(windowScaleFor(3840, 2110), 3);
  EXPECT_EQ(windowScaleFor(640, 480), 1);  // never below 1
}

}  // namespace
}  // namespace tuvonel::window
