// The icon's PNGs are its hand-drawn grids, dot for dot, at every size; the
// 128-pixel one draws the 32-pixel grid with each dot 4 x 4.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "backends/window/window_icon.h"
#include "png_reading.h"

namespace tuvonel::window {
namespace {

namespace fs = std::filesystem;

// Reads in binary so that no byte is translated. A file that cannot be opened gives an empty
// string and no error.
std::string contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

struct IconCase {
  int size;
  int grid;  // the grid it is drawn from
};

class IconPng : public ::testing::TestWithParam<IconCase> {};

TEST_P(IconPng, IsItsGridDotForDot) {
  const fs::path icons = TUVONEL_ICONS_DIR;
  // Filled in by iconRgba with the grid's width in dots.
  int side = 0;
  const auto rgba = iconRgba(contents(icons / ("tuvonel-" + std::to_string(GetParam().grid) + ".txt")),
                             contents(icons / "palette.txt"), &side);
  // These two checks must stop the test before the loop: side is a divisor below, and rgba is
  // indexed without a bounds check.
  ASSERT_EQ(side, GetParam().grid);
  ASSERT_EQ(rgba.size(), static_cast<std::size_t>(side * side * 4));
  const auto png = testing::readPng(icons / ("tuvonel-" + std::to_string(GetParam().size) + ".png"));
  ASSERT_TRUE(png);
  ASSERT_EQ(png->width, GetParam().size);
  ASSERT_EQ(png->height, GetParam().size);
  const int scale = GetParam().size / side;
  for (int y = 0; y < png->height; ++y)
    for (int x = 0; x < png->width; ++x) {
      // Steps back from a pixel to its dot, at four bytes a dot. At scale 4, pixel (5, 9) falls in
      // dot (1, 2), byte (2 * 32 + 1) * 4 = 260. The fourth byte is not compared, as readPng keeps
      // only RGB.
      const std::size_t at = static_cast<std::size_t>(((y / scale) * side + x / scale) * 4);
      ASSERT_EQ(png->at(x, y), (Rgb{rgba[at], rgba[at + 1], rgba[at + 2]})) << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, IconPng,
                         ::testing::Values(IconCase{16, 16}, IconCase{32, 32}, IconCase{48, 48}, IconCase{128, 32}),
                         [](const auto& info) { return "Px" + std::to_string(info.param.size); });

// The good grid gives 2 x 2 dots of four bytes, 16 in all. Each bad one changes a single thing: a
// short second row, a Q the palette lacks, a colour of four digits.
TEST(IconGrid, WithARowOfTheWrongLengthOrALetterWithoutColourIsNoIcon) {
  int side = 0;
  EXPECT_EQ(iconRgba("KY\nYK\n", "K 000000\nY aaaa55\n", &side).size(), 16u);
  EXPECT_TRUE(iconRgba("KY\nY\n", "K 000000\nY aaaa55\n", &side).empty());
  EXPECT_TRUE(iconRgba("KY\nYQ\n", "K 000000\nY aaaa55\n", &side).empty());
  EXPECT_TRUE(iconRgba("KY\nYK\n", "K 0000\nY aaaa55\n", &side).empty());
}

}  // namespace
}  // namespace tuvonel::window
