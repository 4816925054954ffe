/*
 * Turns part of a picture into a smaller one, weighing dots as linear light and going back to
 * 8-bit levels only at the very end. areaTaps or perCellTaps first describes an axis as runs of
 * taps; reduceByArea then takes one such list for each axis, reduces the source rows across, and
 * adds the reduced rows together down. linearOf, levelOf and the reduction share one set of lookup
 * tables, built on first use and constant afterwards.
 */
#include "backends/pixels/area_reduction.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tuvonel::pixels {
namespace {

double linearLight(double level) {  // the sRGB curve, level 0-1
  return level <= 0.04045 ? level / 12.92 : std::pow((level + 0.055) / 1.055, 2.4);
}

// The constructor's order matters, as each table is derived from the one before: the midpoints
// from the rounded light values, the reverse table from the midpoints.
struct LightTables {
  std::array<std::uint16_t, 256> linear{};
  std::array<float, 255> between{};         // the light halfway between level i and i + 1
  std::array<std::uint8_t, 65536> level{};  // the nearest level of each whole step of light
  LightTables() {
    for (int i = 0; i < 256; ++i)
      linear[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(std::lround(linearLight(i / 255.0) * 65535));
    for (int i = 0; i < 255; ++i)
      between[static_cast<std::size_t>(i)] =
          (float(linear[static_cast<std::size_t>(i)]) + float(linear[static_cast<std::size_t>(i) + 1])) / 2;
    // Both sequences rise, so one forward walk fills the whole table without a search. A light
    // exactly on a midpoint keeps the lower level: levels 0 and 1 have light 0 and 20, so light 10
    // maps to 0 here, while levelOf(10) gives 1.
    for (std::size_t light = 0, at = 0; light < level.size(); ++light) {
      while (at < between.size() && float(light) > between[at]) ++at;
      level[light] = static_cast<std::uint8_t>(at);
    }
  }
};

const LightTables& tables() {
  static const LightTables made;
  return made;
}

}  // namespace

AxisTaps areaTaps(int sourceSize, int size) {
  AxisTaps axis;
  if (sourceSize <= 0 || size <= 0) return axis;
  // In units of 1 / size dot, pixel i covers [i * sourceSize, (i + 1) * sourceSize).
  for (int i = 0; i < size; ++i) {
    const long long begin = static_cast<long long>(i) * sourceSize, end = begin + sourceSize;
    for (long long dot = begin / size; dot * size < end && dot < sourceSize; ++dot) {
      // The overlap of pixel and dot in whole units, so nothing is rounded before the division.
      // With 720 dots over 480 pixels, pixel 1 covers 720 to 1440: 240 units of dot 1 and 480 of
      // dot 2, weights 1/3 and 2/3.
      const long long covered = std::min(end, (dot + 1) * size) - std::max(begin, dot * size);
      if (covered > 0) axis.add(static_cast<int>(dot), float(covered) / float(sourceSize));
    }
    axis.endPixel();
  }
  return axis;
}

AxisTaps perCellTaps(int cells, int sourceCell, int cell) {
  AxisTaps one;
  if (cell < sourceCell) {
    one = areaTaps(sourceCell, cell);
  } else {
    for (int i = 0; i < cell; ++i) {
      // The dot under the pixel's centre, (i + 0.5) * sourceCell / cell, with both sides doubled
      // to stay in integers. Nine dots over 12 pixels give dots 0, 1, 1, 2 for the first four.
      one.add(std::min(sourceCell - 1, (2 * i + 1) * sourceCell / (2 * cell)), 1.0f);
      one.endPixel();
    }
  }
  AxisTaps all;
  for (int c = 0; c < cells; ++c)
    for (int i = 0; i < one.size(); ++i) {
      // Shifting one cell's taps by whole cells keeps a pixel from mixing in dots of the
      // neighbouring cell.
      for (int t = one.starts[static_cast<std::size_t>(i)]; t < one.starts[static_cast<std::size_t>(i) + 1]; ++t)
        all.add(c * sourceCell + one.taps[static_cast<std::size_t>(t)].source,
                one.taps[static_cast<std::size_t>(t)].weight);
      all.endPixel();
    }
  return all;
}

std::uint16_t linearOf(std::uint8_t level) { return tables().linear[level]; }

std::uint8_t levelOf(float linear) {
  const auto& between = tables().between;
  return static_cast<std::uint8_t>(std::upper_bound(between.begin(), between.end(), linear) - between.begin());
}

namespace {

// levelOf for the sums of the reduction, by table: the light rounded to a
// whole step first, which moves it by less than half a step, far less than
// the distance from any level to the next midpoint.
inline std::uint8_t levelOfSum(const LightTables& t, float linear) {
  const int step = static_cast<int>(linear + 0.5f);
  // Rounded float weights can add up to slightly more than 1, so a white sum may pass 65535; the
  // clamp keeps the index inside the table.
  return t.level[static_cast<std::size_t>(std::clamp(step, 0, 65535))];
}

}  // namespace

void reduceByArea(const Picture& picture, int firstRow, const AxisTaps& across, const AxisTaps& down,
                  std::uint32_t* out, int pitch, bool swapRedAndBlue) {
  const int width = across.size(), height = down.size();
  if (width <= 0 || height <= 0) return;
  int lastRow = 0;
  for (const AreaTap& tap : down.taps) lastRow = std::max(lastRow, tap.source);
  const LightTables& light = tables();
  // Every source row used, reduced across, in linear light.
  std::vector<float> wide(static_cast<std::size_t>(lastRow + 1) * static_cast<std::size_t>(width) * 3);
  std::vector<float> dots(static_cast<std::size_t>(kPictureWidth) * 3);
  // Rows past the picture's bottom are skipped and stay zero, which counts as black. The loop
  // starts at row 0 even if no tap uses it, so taps counted from their own first row save work.
  for (int row = 0; row <= lastRow && firstRow + row < kPictureHeight; ++row) {
    const std::uint32_t* in = picture.pixels.data() + static_cast<std::size_t>(firstRow + row) * kPictureWidth;
    float* line = &wide[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) * 3];
    if (row > 0 && std::equal(in, in + kPictureWidth, in - kPictureWidth)) {  // blank glyph rows, a frame's sides
      std::copy(line - width * 3, line, line);
      continue;
    }
    for (int x = 0; x < kPictureWidth; ++x) {
      const Rgb dot = unpackRgb(in[x]);
      dots[3 * static_cast<std::size_t>(x)] = light.linear[dot.red];
      dots[3 * static_cast<std::size_t>(x) + 1] = light.linear[dot.green];
      dots[3 * static_cast<std::size_t>(x) + 2] = light.linear[dot.blue];
    }
    for (int x = 0; x < width; ++x) {
      float r = 0, g = 0, b = 0;
      for (int t = across.starts[static_cast<std::size_t>(x)]; t < across.starts[static_cast<std::size_t>(x) + 1];
           ++t) {
        const AreaTap tap = across.taps[static_cast<std::size_t>(t)];
        const float* dot = &dots[3 * static_cast<std::size_t>(tap.source)];
        r += tap.weight * dot[0];
        g += tap.weight * dot[1];
        b += tap.weight * dot[2];
      }
      line[3 * x] = r;
      line[3 * x + 1] = g;
      line[3 * x + 2] = b;
    }
  }
  std::vector<float> sum(static_cast<std::size_t>(width) * 3);
  for (int y = 0; y < height; ++y) {
    std::fill(sum.begin(), sum.end(), 0.0f);
    for (int t = down.starts[static_cast<std::size_t>(y)]; t < down.starts[static_cast<std::size_t>(y) + 1]; ++t) {
      const AreaTap tap = down.taps[static_cast<std::size_t>(t)];
      const float* line = &wide[static_cast<std::size_t>(tap.source) * static_cast<std::size_t>(width) * 3];
      for (std::size_t i = 0; i < sum.size(); ++i) sum[i] += tap.weight * line[i];
    }
    // The pitch counts pixels, not bytes; where it exceeds the width, the pixels between rows are
    // left untouched.
    std::uint32_t* target = out + static_cast<std::size_t>(y) * static_cast<std::size_t>(pitch);
    for (int x = 0; x < width; ++x) {
      const Rgb rgb{levelOfSum(light, sum[3 * x]), levelOfSum(light, sum[3 * x + 1]),
                    levelOfSum(light, sum[3 * x + 2])};
      target[x] = packRgba(swapRedAndBlue ? Rgb{rgb.blue, rgb.green, rgb.red} : rgb);
    }
  }
}

}  // namespace tuvonel::pixels
