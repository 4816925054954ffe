#pragma once
// Pictures made smaller by area: each output pixel is the mean of the dots
// under it, each weighed by how much of the pixel it covers, so a stroke one
// dot wide that falls between two pixels shows in both, fainter, rather
// than being dropped. Worked in linear light, the light the screen gives
// off, as the eye mixes dots too small to tell apart; a pixel that one
// colour covers keeps that colour exactly.
//
// The filter is separable: the taps along each axis say which source dots
// each output pixel covers and by how much.
#include <cstdint>
#include <vector>

#include "backends/pixels/picture.h"

namespace tuvonel::pixels {

struct AreaTap {
  int source = 0;
  float weight = 0;  // the share of the output pixel; an output pixel's shares sum to 1
};

struct AxisTaps {
  std::vector<AreaTap> taps;
  std::vector<int> starts{0};  // output pixel i has taps[starts[i], starts[i + 1])
  int size() const { return static_cast<int>(starts.size()) - 1; }
  void add(int source, float weight) { taps.push_back({source, weight}); }
  void endPixel() { starts.push_back(static_cast<int>(taps.size())); }
};

// `sourceSize` dots over `size` pixels, each pixel covering its share.
AxisTaps areaTaps(int sourceSize, int size);
// `cells` cells of `sourceCell` dots, each made `cell` pixels the same way
// (so every cell looks alike): by area when smaller, else each pixel the
// nearest dot.
AxisTaps perCellTaps(int cells, int sourceCell, int cell);

// A channel level's light on a 16-bit scale, and back to the nearest level.
std::uint16_t linearOf(std::uint8_t level);
std::uint8_t levelOf(float linear);

// Reduces picture rows [firstRow, firstRow + down's largest source] across
// and down: output pixel (x, y) covers `across` x's dots and `down` y's
// rows (counted from firstRow). Writes width x height pixels, R, G, B, 255
// bytes, or with red and blue swapped.
void reduceByArea(const Picture& picture, int firstRow, const AxisTaps& across, const AxisTaps& down,
                  std::uint32_t* out, int pitch, bool swapRedAndBlue = false);

}  // namespace tuvonel::pixels
