// The scaler against the plainest reading of its taps: every output pixel
// blended channel by channel, across first and then down, from a picture of
// random dots. Sizes cover whole steps, the blended edges between them, and
// shrinking; a second pass changes a band of rows and scales only those.
#include "backends/pixels/sharp_scaler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "test_names.h"

namespace tuvonel::pixels {
namespace {

std::uint32_t mixed(std::uint32_t a, std::uint32_t b, int w) {
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const std::uint32_t ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
    out |= ((ca * static_cast<std::uint32_t>(256 - w) + cb * static_cast<std::uint32_t>(w)) >> 8) << shift;
  }
  return out;
}

std::uint32_t redBlueSwapped(std::uint32_t p) { return (p & 0xFF00FF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu); }

std::uint32_t expected(const Picture& picture, const std::vector<Tap>& across, const std::vector<Tap>& down, bool swap,
                       int x, int y) {
  auto dot = [&](int sx, int sy) {
    const std::uint32_t p =
        picture.pixels[static_cast<std::size_t>(sy * kPictureWidth + std::min(sx, kPictureWidth - 1))];
    return swap ? redBlueSwapped(p) : p;
  };
  auto wide = [&](int sy) {
    const Tap tap = across[static_cast<std::size_t>(x)];
    return mixed(dot(tap.source, sy), dot(tap.source + 1, sy), tap.next);
  };
  const Tap tap = down[static_cast<std::size_t>(y)];
  return mixed(wide(tap.source), wide(std::min(tap.source + 1, kPictureHeight - 1)), tap.next);
}

// Random dots, but a third of the rows repeat the row above, as blank glyph
// rows do.
void randomRows(Picture& picture, std::mt19937& random, int first, int last) {
  for (int y = first; y <= last; ++y)
    for (int x = 0; x < kPictureWidth; ++x) {
      const auto at = static_cast<std::size_t>(y * kPictureWidth + x);
      picture.pixels[at] = y > 0 && y % 3 == 0 ? picture.pixels[at - kPictureWidth] : random();
    }
}

struct ScaleCase {
  const char* name;
  int width, height;
  bool swap;
};

void PrintTo(const ScaleCase& c, std::ostream* out) { *out << c.name; }

class SharpScalerOutput : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(SharpScalerOutput, IsTheTapsBlendedAcrossThenDown) {
  const ScaleCase& c = GetParam();
  std::mt19937 random(c.width * 7919 + c.height);
  Picture picture;
  randomRows(picture, random, 0, kPictureHeight - 1);
  const int pitch = c.width + 3;  // a surface wider than the picture: nothing past the width is touched
  constexpr std::uint32_t kUntouched = 0x12345678;
  std::vector<std::uint32_t> out(static_cast<std::size_t>(pitch) * c.height, kUntouched);
  SharpScaler scaler;
  scaler.resize(c.width, c.height);
  const PixelTarget target{out.data(), pitch, c.swap};
  const std::vector<Tap> across = sharpTaps(kPictureWidth, c.width), down = sharpTaps(kPictureHeight, c.height);

  auto check = [&](const char* pass) {
    int wrong = 0;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < pitch; ++x) {
        const std::uint32_t want = x < c.width ? expected(picture, across, down, c.swap, x, y) : kUntouched;
        if (out[static_cast<std::size_t>(y * pitch + x)] != want && ++wrong <= 3)
          ADD_FAILURE() << pass << ": pixel " << x << "," << y;
      }
    EXPECT_EQ(wrong, 0) << pass;
  };

  EXPECT_EQ(scaler.scaleRows(picture, 5, 5, target), std::make_pair(0, c.height - 1)) << "first call: every row";
  check("whole picture");
  randomRows(picture, random, 101, 130);
  scaler.scaleRows(picture, 101, 130, target);
  check("rows 101-130 changed");
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, SharpScalerOutput,
    ::testing::Values(ScaleCase{"720x540", 720, 540, true}, ScaleCase{"1000x700", 1000, 700, false},
                      ScaleCase{"1280x960", 1280, 960, true}, ScaleCase{"1440x1080", 1440, 1080, false},
                      ScaleCase{"1440x800 whole steps", 1440, 800, true}, ScaleCase{"1920x1440", 1920, 1440, true},
                      ScaleCase{"2880x1600 whole steps", 2880, 1600, false}, ScaleCase{"3601x2000", 3601, 2000, true},
                      ScaleCase{"721x401", 721, 401, false},
                      ScaleCase{"1001x700 an edge pixel past the quads", 1001, 700, true},
                      ScaleCase{"640x480 shrunk", 640, 480, true}),
    [](const auto& info) { return testing::caseName(info.param.name, info.index); });

}  // namespace
}  // namespace tuvonel::pixels
