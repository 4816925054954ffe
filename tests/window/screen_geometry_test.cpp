// Where the screen goes in the window, and the window's first size.
#include <gtest/gtest.h>

#include <cstdlib>

#include "backends/frame/pointer_path.h"
#include "backends/window/screen_geometry.h"

namespace tuvonel::window {
namespace {

struct AreaCase {
  int width, height;
  Area area;
};

TEST(ScreenArea, TheLargest4By3PictureThatFitsCentred) {
  const AreaCase cases[] = {
      {720, 540, {0, 0, 720, 540}},       {800, 600, {0, 0, 800, 600}},
      {1000, 700, {33, 0, 933, 700}},      // 700 * 4 / 3 = 933.3
      {1280, 1024, {0, 32, 1280, 960}},    // full screen on a 5:4 monitor: the whole width
      {1920, 1080, {240, 0, 1440, 1080}},  // full HD: the whole height, bars left and right
      {3840, 2160, {480, 0, 2880, 2160}}, {2000, 540, {640, 0, 720, 540}},  // wide and low
      {640, 300, {120, 0, 400, 300}},     {400, 600, {0, 150, 400, 300}},
  };
  for (const AreaCase& c : cases) {
    const Area area = screenAreaIn(c.width, c.height);
    EXPECT_EQ(area, c.area) << c.width << "x" << c.height;
    EXPECT_LE(std::abs(area.width * 3 - area.height * 4), 4) << "4:3 within one dot";
  }
}

TEST(ScreenArea, WholeStepsComeClosestTo4By3AndPreferTheLarger) {
  const AreaCase cases[] = {
      {720, 540, {0, 70, 720, 400}},        {1280, 1024, {280, 312, 720, 400}},  // 720x800 would miss 4:3 further
      {1920, 1080, {240, 140, 1440, 800}},                                       // twice across and down
      {3840, 2160, {840, 280, 2160, 1600}},                                      // 3 across, 4 down: 1.35, nearly 4:3
      {700, 400, {83, 0, 533, 400}},  // smaller than one step: fitted as without
  };
  for (const AreaCase& c : cases) EXPECT_EQ(wholeStepAreaIn(c.width, c.height), c.area) << c.width << "x" << c.height;
}

TEST(PointerPath, EachPixelOfTheScreenIsItsCellAndTheBorderTheNearestEdgeCell) {
  struct Case {
    const char* name;
    Area area;
    int x, y;
    CellPosition cell;
  };
  const Area sharp = screenAreaIn(1000, 600);      // {100, 0, 800, 600}: 10 x 24 pixels a cell
  const Area whole = wholeStepAreaIn(1920, 1080);  // whole steps, black borders round them
  const int wholeCellW = whole.width / 80, wholeCellH = whole.height / 25;
  // clang-format off
  const Case cases[] = {
      {"the first pixel",               {0, 0, 720, 540}, 0, 0,         {1, 1}},
      {"the last pixel",                {0, 0, 720, 540}, 719, 539,     {25, 80}},
      {"the last pixel of a cell",      {0, 0, 720, 540}, 8, 21,        {1, 1}},
      {"the first of the next",         {0, 0, 720, 540}, 9, 22,        {2, 2}},
      {"a menu item, scaled",           sharp, 100 + 295, 330,          {14, 30}},
      {"the left border",               sharp, 50, 330,                 {14, 1}},
      {"the right border",              sharp, 950, 5,                  {1, 80}},
      {"full screen in whole steps",    whole, whole.x + 29 * wholeCellW, whole.y + 13 * wholeCellH, {14, 30}},
      {"above the whole-step picture",  whole, whole.x, whole.y - 1,    {1, 1}},
      {"below it",                      whole, whole.x, 1079,           {25, 1}},
  };
  // clang-format on
  for (const Case& c : cases) {
    const frame::ScreenArea area{double(c.area.x), double(c.area.y), double(c.area.width), double(c.area.height)};
    EXPECT_EQ(frame::cellAt(area, c.x, c.y), c.cell) << c.name;
  }
}

TEST(WindowScale, TheLargestWholeScaleThatFitsTheDesktop) {
  EXPECT_EQ(windowScaleFor(1920, 1050), 1);
  EXPECT_EQ(windowScaleFor(2560, 1400), 2);
  EXPECT_EQ(windowScaleFor(3840, 2110), 3);
  EXPECT_EQ(windowScaleFor(640, 480), 1);  // never below 1
}

}  // namespace
}  // namespace tuvonel::window
