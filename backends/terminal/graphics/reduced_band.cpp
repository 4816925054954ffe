#include "backends/terminal/graphics/reduced_band.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>
#include <vector>

#include "backends/pixels/area_reduction.h"

namespace tuvonel::terminal::graphics {
namespace {

using tuvonel::pixels::AxisTaps;
using tuvonel::pixels::kCellHeight;
using tuvonel::pixels::kCellWidth;
using tuvonel::pixels::kPictureWidth;
using tuvonel::pixels::packRgba;
using tuvonel::pixels::unpackRgb;

// How finely a pixel's share of the foreground is kept: none, a quarter, a
// half, three quarters, all. Finer steps read no better and make an image
// of many colours, each a pass of its own in every band of six rows.
constexpr int kCoverageSteps = 4;

int distance(Rgb a, Rgb b) {
  const int r = a.red - b.red, g = a.green - b.green, bl = a.blue - b.blue;
  return r * r + g * g + bl * bl;
}

// `a` and `b` mixed in linear light, `b` weighing `share`.
Rgb mixed(Rgb a, Rgb b, float share) {
  using tuvonel::pixels::levelOf;
  using tuvonel::pixels::linearOf;
  const auto channel = [&](std::uint8_t x, std::uint8_t y) {
    return levelOf((1 - share) * float(linearOf(x)) + share * float(linearOf(y)));
  };
  return Rgb{channel(a.red, b.red), channel(a.green, b.green), channel(a.blue, b.blue)};
}

// A text cell has two colours, its background and its foreground; the
// first dot's is one of them.
struct CellColours {
  std::uint32_t a = 0, b = 0;
  bool two = false;   // b differs from a
  bool more = false;  // a third colour (not drawn by the text mode: taken as the plain mean)
};

CellColours coloursOf(const tuvonel::pixels::Picture& picture, int cellRow, int cellColumn) {
  CellColours colours;
  const std::uint32_t* dots =
      picture.pixels.data() + static_cast<std::size_t>(cellRow * kCellHeight) * kPictureWidth + cellColumn * kCellWidth;
  colours.a = dots[0];
  for (int y = 0; y < kCellHeight; ++y)
    for (int x = 0; x < kCellWidth; ++x) {
      const std::uint32_t dot = dots[static_cast<std::size_t>(y) * kPictureWidth + static_cast<std::size_t>(x)];
      if (dot == colours.a) continue;
      if (!colours.two) {
        colours.b = dot;
        colours.two = true;
      } else if (dot != colours.b) {
        colours.more = true;
      }
    }
  return colours;
}

}  // namespace

IndexedImage reducedBand(const tuvonel::pixels::Picture& picture, int first, int count, PixelSize cell,
                         std::size_t mostColours, int columns) {
  const AxisTaps across = tuvonel::pixels::perCellTaps(columns, kCellWidth, cell.width);
  const AxisTaps down = tuvonel::pixels::perCellTaps(count, kCellHeight, cell.height);
  IndexedImage image;
  image.width = across.size();
  image.height = down.size();
  std::vector<std::uint32_t> rgba(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
  std::vector<CellColours> cells;
  cells.reserve(static_cast<std::size_t>(count) * static_cast<std::size_t>(columns));
  for (int row = 0; row < count; ++row)
    for (int column = 0; column < columns; ++column) cells.push_back(coloursOf(picture, first + row, column));
  // Only a cell of more than two colours keeps the plain mean; the text
  // mode draws none, so the band is seldom reduced as a whole.
  if (std::any_of(cells.begin(), cells.end(), [](const CellColours& c) { return c.more; }))
    tuvonel::pixels::reduceByArea(picture, first * kCellHeight, across, down, rgba.data(), image.width);

  // Each pixel of a two-colour cell as its share of the second colour,
  // rounded to a step: the blends, exact, are then few.
  std::map<std::tuple<std::uint32_t, std::uint32_t, int>, std::uint32_t> blends;
  for (int row = 0; row < count; ++row)
    for (int column = 0; column < columns; ++column) {
      const CellColours& colours =
          cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(column)];
      if (colours.more) continue;
      for (int y = row * cell.height; y < (row + 1) * cell.height; ++y)
        for (int x = column * cell.width; x < (column + 1) * cell.width; ++x) {
          float share = 0;
          if (colours.two)
            for (int ty = down.starts[static_cast<std::size_t>(y)]; ty < down.starts[static_cast<std::size_t>(y) + 1];
                 ++ty)
              for (int tx = across.starts[static_cast<std::size_t>(x)];
                   tx < across.starts[static_cast<std::size_t>(x) + 1]; ++tx) {
                const auto& dy = down.taps[static_cast<std::size_t>(ty)];
                const auto& dx = across.taps[static_cast<std::size_t>(tx)];
                const std::uint32_t dot =
                    picture.pixels[static_cast<std::size_t>(first * kCellHeight + dy.source) * kPictureWidth +
                                   static_cast<std::size_t>(dx.source)];
                if (dot == colours.b) share += dx.weight * dy.weight;
              }
          const int step = static_cast<int>(std::lround(share * kCoverageSteps));
          std::uint32_t pixel = step == 0 ? colours.a : colours.b;
          if (step > 0 && step < kCoverageSteps) {
            auto [at, added] = blends.try_emplace({colours.a, colours.b, step}, 0);
            if (added)
              at->second = packRgba(mixed(unpackRgb(colours.a), unpackRgb(colours.b), float(step) / kCoverageSteps));
            pixel = at->second;
          }
          rgba[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)] =
              pixel;
        }
    }

  // The colours by use, the most used first.
  std::unordered_map<std::uint32_t, std::size_t> uses;
  for (std::size_t i = 0, run = 1; i < rgba.size(); i += run) {
    run = 1;
    while (i + run < rgba.size() && rgba[i + run] == rgba[i]) ++run;
    uses[rgba[i]] += run;
  }
  std::vector<std::pair<std::size_t, std::uint32_t>> byUse;
  byUse.reserve(uses.size());
  for (const auto& [pixel, n] : uses) byUse.emplace_back(n, pixel);
  std::sort(byUse.begin(), byUse.end(),
            [](const auto& a, const auto& b) { return a.first != b.first ? a.first > b.first : a.second < b.second; });
  const std::size_t kept = std::min(std::max<std::size_t>(mostColours, 1), byUse.size());
  std::unordered_map<std::uint32_t, std::uint8_t> indexOf;
  for (std::size_t i = 0; i < kept; ++i) {
    indexOf[byUse[i].second] = static_cast<std::uint8_t>(i);
    image.colours.push_back(unpackRgb(byUse[i].second));
  }
  for (std::size_t i = kept; i < byUse.size(); ++i) {
    const Rgb rgb = unpackRgb(byUse[i].second);
    std::size_t nearest = 0;
    for (std::size_t k = 1; k < kept; ++k)
      if (distance(rgb, image.colours[k]) < distance(rgb, image.colours[nearest])) nearest = k;
    indexOf[byUse[i].second] = static_cast<std::uint8_t>(nearest);
  }
  image.pixels.resize(rgba.size());
  std::uint32_t last = rgba.empty() ? 0 : rgba[0];
  std::uint8_t lastIndex = rgba.empty() ? 0 : indexOf[last];
  for (std::size_t i = 0; i < rgba.size(); ++i) {
    if (rgba[i] != last) {  // runs of one colour are the rule
      last = rgba[i];
      lastIndex = indexOf[last];
    }
    image.pixels[i] = lastIndex;
  }
  return image;
}

}  // namespace tuvonel::terminal::graphics
