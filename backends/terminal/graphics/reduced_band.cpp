#include "backends/terminal/graphics/reduced_band.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "backends/pixels/area_reduction.h"

namespace tuvonel::terminal::graphics {
namespace {

using tuvonel::pixels::kCellHeight;
using tuvonel::pixels::kCellWidth;

int distance(Rgb a, Rgb b) {
  const int r = a.red - b.red, g = a.green - b.green, bl = a.blue - b.blue;
  return r * r + g * g + bl * bl;
}

}  // namespace

IndexedImage reducedBand(const tuvonel::pixels::Picture& picture, int first, int count, PixelSize cell,
                         std::size_t mostColours) {
  const tuvonel::pixels::AxisTaps across = tuvonel::pixels::perCellTaps(kColumns, kCellWidth, cell.width);
  const tuvonel::pixels::AxisTaps down = tuvonel::pixels::perCellTaps(count, kCellHeight, cell.height);
  IndexedImage image;
  image.width = across.size();
  image.height = down.size();
  std::vector<std::uint32_t> rgba(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
  tuvonel::pixels::reduceByArea(picture, first * kCellHeight, across, down, rgba.data(), image.width);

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
    image.colours.push_back(tuvonel::pixels::unpackRgb(byUse[i].second));
  }
  for (std::size_t i = kept; i < byUse.size(); ++i) {
    const Rgb rgb = tuvonel::pixels::unpackRgb(byUse[i].second);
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
