// The scaler against the plainest reading of its taps: every output pixel
// blended channel by channel, across first and then down, from a picture of
// random dots. Sizes cover whole steps and the blended edges between them;
// a second pass changes a band of rows and scales only those. Shrunk, the
// picture is reduced by area: against a reference worked in doubles, and
// every lone dot still shows.
#include "backends/pixels/sharp_scaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "test_names.h"

namespace tuvonel::pixels {
namespace {

// Checks SharpScaler by working out every output pixel a second, slower way and comparing.
// Enlarged pictures must match exactly: the functions here blend four dots by the weights from
// sharpTaps, with the same whole-number rounding. Shrunk pictures are compared with an area mean
// in linear light, within one level for each channel. Both kinds of test first scale a whole
// picture, then change rows 101 to 130 and scale only those into the same buffer, so rows left
// stale or wrongly redone show up. A last test puts lone white dots on black and looks for each in
// the shrunk result.
std::uint32_t mixed(std::uint32_t a, std::uint32_t b, int w) {
  std::uint32_t out = 0;
  // The weights are out of 256, so w = 0 gives exactly a and w = 256 exactly b. The shift cuts the
  // fraction off: 100 and 200 at w = 64 give (19200 + 12800) >> 8 = 125. A channel's sum is at
  // most 255 * 256, so it cannot overflow.
  for (int shift = 0; shift < 32; shift += 8) {
    const std::uint32_t ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
    out |= ((ca * static_cast<std::uint32_t>(256 - w) + cb * static_cast<std::uint32_t>(w)) >> 8) << shift;
  }
  return out;
}

// Bytes 0 and 2 change places while bytes 1 and 3 stay: 0x11223344 becomes 0x11443322.
std::uint32_t redBlueSwapped(std::uint32_t p) { return (p & 0xFF00FF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu); }

// Across comes before down on purpose. Each blend cuts off its fraction, so the other order could
// differ by a level and the exact comparison would fail.
std::uint32_t expected(const Picture& picture, const std::vector<Tap>& across, const std::vector<Tap>& down, bool swap,
                       int x, int y) {
  auto dot = [&](int sx, int sy) {
    const std::uint32_t p =
        picture.pixels[static_cast<std::size_t>(sy * kPictureWidth + std::min(sx, kPictureWidth - 1))];
    return swap ? redBlueSwapped(p) : p;
  };
  // Blends one source row at output column x. It is called for the two rows the down tap joins.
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
  // Both ends are included. A row whose number divides by 3 copies the one above, so row 102
  // repeats row 101; row 0 has nothing above it and is always random. The other dots use all 32
  // random bits, so the fourth byte is tested along with the colours.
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

// GoogleTest finds this by the argument's namespace and prints the case's name with it, where it
// would otherwise dump the struct's bytes.
void PrintTo(const ScaleCase& c, std::ostream* out) { *out << c.name; }

class SharpScalerOutput : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(SharpScalerOutput, IsTheTapsBlendedAcrossThenDown) {
  const ScaleCase& c = GetParam();
  // Seeded from the size, so a failing case fails the same way on every run.
  std::mt19937 random(c.width * 7919 + c.height);
  Picture picture;
  randomRows(picture, random, 0, kPictureHeight - 1);
  const int pitch = c.width + 3;  // a surface wider than the picture: nothing past the width is touched
  constexpr std::uint32_t kUntouched = 0x12345678;
  std::vector<std::uint32_t> out(static_cast<std::size_t>(pitch) * c.height, kUntouched);
  SharpScaler scaler;
  scaler.resize(c.width, c.height);
  // The target keeps a bare pointer into out, so out must not be resized while it is in use. The
  // pitch counts pixels, not bytes.
  const PixelTarget target{out.data(), pitch, c.swap};
  // The expected picture takes its taps from sharpTaps, so what is tested here is the blending and
  // not where the taps lie.
  const std::vector<Tap> across = sharpTaps(kPictureWidth, c.width), down = sharpTaps(kPictureHeight, c.height);

  auto check = [&](const char* pass) {
    int wrong = 0;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < pitch; ++x) {
        const std::uint32_t want = x < c.width ? expected(picture, across, down, c.swap, x, y) : kUntouched;
        // The count goes up only on a mismatch. The first three are reported one by one and the
        // rest just counted, so a broken scaler does not flood the log.
        if (out[static_cast<std::size_t>(y * pitch + x)] != want && ++wrong <= 3)
          ADD_FAILURE() << pass << ": pixel " << x << "," << y;
      }
    EXPECT_EQ(wrong, 0) << pass;
  };

  // After a resize the target holds nothing yet, so asking for row 5 alone must still fill
  // everything. The pair returned is the first and last output row written, both included.
  EXPECT_EQ(scaler.scaleRows(picture, 5, 5, target), std::make_pair(0, c.height - 1)) << "first call: every row";
  check("whole picture");
  // Output rows that blend row 100 with 101, or 130 with 131, change too. The second check covers
  // the whole surface, so it catches such an edge row left as it was.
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
                      ScaleCase{"1001x700 an edge pixel past the quads", 1001, 700, true}),
    [](const auto& info) { return testing::caseName(info.param.name, info.index); });

// The mean of the dots under output pixel (x, y) in linear light, each
// weighed by the area it covers; an axis not shrunk follows the sharp taps.
Rgb areaMean(const Picture& picture, int width, int height, int x, int y) {
  // Lists the source dots under one output pixel along one axis, with weights that add up to 1.
  const auto shares = [](int pixel, int size, int sourceSize) {
    std::vector<std::pair<int, double>> out;
    if (size >= sourceSize) {
      const Tap tap = sharpTaps(sourceSize, size)[static_cast<std::size_t>(pixel)];
      out.emplace_back(tap.source, (256 - tap.next) / 256.0);
      // A zero weight is left out, since the second dot would add nothing.
      if (tap.next) out.emplace_back(std::min(tap.source + 1, sourceSize - 1), tap.next / 256.0);
      return out;
    }
    // The pixel's span measured in source dots. From 720 dots to 640 pixels, pixel 0 spans 0 to
    // 1.125: dot 0 weighs 1 / 1.125 = 0.889 and dot 1 weighs 0.111.
    const double begin = double(pixel) * sourceSize / size, end = double(pixel + 1) * sourceSize / size;
    for (int dot = static_cast<int>(begin); dot < end; ++dot)
      out.emplace_back(dot, (std::min(end, dot + 1.0) - std::max(begin, double(dot))) * size / sourceSize);
    return out;
  };
  // The sRGB curve, undone before averaging because levels are not proportional to light. Half
  // white and half black comes out as level 188, where a mean of the levels would give 128.
  const auto light = [](int level) {
    const double v = level / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  const auto level = [](double l) {
    const double v = l <= 0.0031308 ? l * 12.92 : 1.055 * std::pow(l, 1 / 2.4) - 0.055;
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
  };
  double sum[3] = {};
  for (const auto& [sy, wy] : shares(y, height, kPictureHeight))
    for (const auto& [sx, wx] : shares(x, width, kPictureWidth)) {
      const Rgb dot = picture.at(sx, sy);
      sum[0] += wx * wy * light(dot.red);
      sum[1] += wx * wy * light(dot.green);
      sum[2] += wx * wy * light(dot.blue);
    }
  return Rgb{level(sum[0]), level(sum[1]), level(sum[2])};
}

// Each size is smaller than the picture on at least one axis. 640x480 shrinks only across and
// 800x300 only down, so the mix of area mean and sharp taps is tested both ways round.
const ScaleCase kShrunk[] = {{"640x480", 640, 480, true},  {"640x350", 640, 350, false}, {"500x300", 500, 300, true},
                             {"360x200", 360, 200, false}, {"320x175", 320, 175, false}, {"800x300", 800, 300, true}};

class ShrunkScalerOutput : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ShrunkScalerOutput, IsTheAreaMeanInLinearLight) {
  const ScaleCase& c = GetParam();
  std::mt19937 random(c.width * 31 + c.height);
  Picture picture;
  randomRows(picture, random, 0, kPictureHeight - 1);
  std::vector<std::uint32_t> out(static_cast<std::size_t>(c.width) * c.height);
  SharpScaler scaler;
  scaler.resize(c.width, c.height);
  const PixelTarget target{out.data(), c.width, c.swap};
  auto check = [&](const char* pass) {
    int wrong = 0;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) {
        Rgb want = areaMean(picture, c.width, c.height, x, y);
        // The output is unpacked as if it were not swapped, so the expected colour is swapped to
        // match.
        if (c.swap) std::swap(want.red, want.blue);
        const Rgb got = unpackRgb(out[static_cast<std::size_t>(y * c.width + x)]);
        // One level of difference is allowed, as the reference is worked in doubles and may round
        // the other way.
        const auto off = [](int a, int b) { return std::abs(a - b) > 1; };
        if ((off(want.red, got.red) || off(want.green, got.green) || off(want.blue, got.blue)) && ++wrong <= 3)
          ADD_FAILURE() << pass << ": pixel " << x << "," << y;
      }
    EXPECT_EQ(wrong, 0) << pass;
  };
  EXPECT_EQ(scaler.scaleRows(picture, 5, 5, target), std::make_pair(0, c.height - 1)) << "first call: every row";
  check("whole picture");
  randomRows(picture, random, 101, 130);
  const auto [top, bottom] = scaler.scaleRows(picture, 101, 130, target);
  // The rows reported must take in the changed band: at a height of 200 that is 50 to 65 or wider,
  // yet spanning less than half the picture, so redoing everything fails.
  EXPECT_LE(top, 101 * c.height / kPictureHeight);
  EXPECT_GE(bottom, 130 * c.height / kPictureHeight);
  EXPECT_LT(bottom - top, c.height / 2) << "only the rows that changed";
  check("rows 101-130 changed");
}

// Lone dots one pixel wide, a menu's thinnest strokes: each still lights
// the pixel it falls in.
TEST_P(ShrunkScalerOutput, DropsNoDot) {
  const ScaleCase& c = GetParam();
  Picture picture;
  // On pure black, any light in the output can only come from a dot.
  std::fill(picture.pixels.begin(), picture.pixels.end(), packRgba(Rgb{0, 0, 0}));
  // Steps of 11 and 7 set each dot apart and make the dots fall at differing places within the
  // output pixels.
  for (int y = 5; y < kPictureHeight; y += 11)
    for (int x = 3; x < kPictureWidth; x += 7)
      picture.pixels[static_cast<std::size_t>(y * kPictureWidth + x)] = packRgba(Rgb{255, 255, 255});
  std::vector<std::uint32_t> out(static_cast<std::size_t>(c.width) * c.height);
  SharpScaler scaler;
  scaler.resize(c.width, c.height);
  scaler.scaleRows(picture, 0, kPictureHeight - 1, PixelTarget{out.data(), c.width, false});
  int dark = 0;
  for (int y = 5; y < kPictureHeight; y += 11)
    for (int x = 3; x < kPictureWidth; x += 7) {
      const int ox = x * c.width / kPictureWidth, oy = y * c.height / kPictureHeight;
      bool lit = false;  // near where it falls (the sharp taps of an axis not shrunk shift it a pixel)
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          // Held inside the picture, so dots near an edge do not look past the buffer.
          const int px = std::clamp(ox + dx, 0, c.width - 1), py = std::clamp(oy + dy, 0, c.height - 1);
          lit = lit || unpackRgb(out[static_cast<std::size_t>(py * c.width + px)]).green != 0;
        }
      dark += !lit;
    }
  EXPECT_EQ(dark, 0) << "dots lost";
}

INSTANTIATE_TEST_SUITE_P(Sizes, ShrunkScalerOutput, ::testing::ValuesIn(kShrunk),
                         [](const auto& info) { return testing::caseName(info.param.name, info.index); });

}  // namespace
}  // namespace tuvonel::pixels
