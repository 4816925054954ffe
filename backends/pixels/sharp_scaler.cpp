#include "backends/pixels/sharp_scaler.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstring>

namespace tuvonel::pixels {
namespace {

// The two colours mixed channel by channel, `b` weighing w / 256.
inline std::uint32_t blend(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
  const std::uint32_t keep = 256 - w;
  const std::uint32_t redBlue = (((a & 0x00FF00FFu) * keep + (b & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
  const std::uint32_t greenAlpha =
      ((((a >> 8) & 0x00FF00FFu) * keep + ((b >> 8) & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
  return redBlue | (greenAlpha << 8);
}

// Four pixels at once (GCC and Clang vector types, as the renderer uses).
// The sums are worked in 16-bit lanes: a channel times its weight never
// passes 255 * 256, so each lane holds one channel's sum exactly, as the
// 32-bit sums above do, and SSE2 multiplies 16-bit lanes in one step.
using Quad = std::uint32_t __attribute__((vector_size(16)));
using Lanes = std::uint16_t __attribute__((vector_size(16)));

// Each pixel of `b` weighing its own pair of lanes of `wb` / 256 (the
// weight in both halves).
inline Quad blend(Quad a, Quad b, Lanes wb) {
  const Lanes wa = 256 - wb;
  const Lanes la = reinterpret_cast<Lanes>(a), lb = reinterpret_cast<Lanes>(b);
  const Lanes low = ((la & 0xFF) * wa + (lb & 0xFF) * wb) >> 8;
  const Lanes high = ((la >> 8) * wa + (lb >> 8) * wb) & 0xFF00;
  return reinterpret_cast<Quad>(low | high);
}

inline Quad blend(Quad a, Quad b, std::uint32_t w) { return blend(a, b, Lanes{} + static_cast<std::uint16_t>(w)); }

// A row of `upper` and `lower` mixed, `lower` weighing w / 256.
void blendRows(const std::uint32_t* __restrict upper, const std::uint32_t* __restrict lower, std::uint32_t w,
               std::uint32_t* __restrict out, int width) {
  int x = 0;
  for (; x + 4 <= width; x += 4) {
    Quad a, b;
    std::memcpy(&a, upper + x, sizeof a);
    std::memcpy(&b, lower + x, sizeof b);
    const Quad mixed = blend(a, b, w);
    std::memcpy(out + x, &mixed, sizeof mixed);
  }
  for (; x < width; ++x) out[x] = blend(upper[x], lower[x], w);
}

inline std::uint32_t swapRedAndBlue(std::uint32_t p) {
  return (p & 0xFF00FF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu);
}

std::vector<Tap> linearTaps(int sourceSize, int size) {
  std::vector<Tap> taps(static_cast<std::size_t>(size));
  for (int i = 0; i < size; ++i) {
    const double at = std::clamp((i + 0.5) * sourceSize / size - 0.5, 0.0, double(sourceSize - 1));
    const int source = std::min(static_cast<int>(at), sourceSize - 1);
    taps[static_cast<std::size_t>(i)] = Tap{source, static_cast<int>(std::lround((at - source) * 256))};
  }
  return taps;
}

// The sharp taps as area taps, for an axis that is not shrunk while the
// other is.
AxisTaps asAreaTaps(const std::vector<Tap>& taps, int sourceSize) {
  AxisTaps axis;
  for (const Tap& tap : taps) {
    axis.add(tap.source, float(256 - tap.next) / 256);
    if (tap.next != 0) axis.add(std::min(tap.source + 1, sourceSize - 1), float(tap.next) / 256);
    axis.endPixel();
  }
  return axis;
}

}  // namespace

std::vector<Tap> sharpTaps(int sourceSize, int size) {
  if (sourceSize <= 0 || size <= 0) return {};
  const int whole = size / sourceSize;
  if (whole == 0) return linearTaps(sourceSize, size);
  const int extra = size - whole * sourceSize;  // pixels left to fill, fewer than the dots
  std::vector<Tap> taps;
  taps.reserve(static_cast<std::size_t>(size));
  auto extrasBefore = [&](int dot) { return (static_cast<long long>(dot) * extra + sourceSize / 2) / sourceSize; };
  for (int dot = 0; dot < sourceSize; ++dot) {
    if (dot > 0 && extrasBefore(dot) > extrasBefore(dot - 1)) {
      // One blended pixel on this edge, shared as the edge's true place
      // (dot * size / sourceSize) divides it.
      const double edge = double(dot) * size / sourceSize;
      const double after = std::clamp(static_cast<double>(taps.size()) + 1 - edge, 0.0, 1.0);
      taps.push_back(Tap{dot - 1, static_cast<int>(std::lround(after * 256))});
    }
    for (int i = 0; i < whole; ++i) taps.push_back(Tap{dot, 0});
  }
  while (static_cast<int>(taps.size()) < size) taps.push_back(Tap{sourceSize - 1, 0});
  return taps;
}

void SharpScaler::resize(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  across_ = sharpTaps(kPictureWidth, width_);
  down_ = sharpTaps(kPictureHeight, height_);
  wideRows_.assign(static_cast<std::size_t>(width_) * kPictureHeight, 0);
  wideRowsStale_ = true;
  byArea_ = width_ > 0 && height_ > 0 && (width_ < kPictureWidth || height_ < kPictureHeight);
  if (byArea_) {
    wideRows_.clear();
    areaAcross_ = width_ < kPictureWidth ? areaTaps(kPictureWidth, width_) : asAreaTaps(across_, kPictureWidth);
    areaDown_ = height_ < kPictureHeight ? areaTaps(kPictureHeight, height_) : asAreaTaps(down_, kPictureHeight);
  }

  std::array<int, kPictureWidth> weight;
  weight.fill(0);
  picks_.clear();
  anyEdge_ = false;
  for (const Tap& tap : across_) {
    if (tap.next == 0) {
      picks_.push_back(static_cast<std::uint16_t>(tap.source));
      continue;
    }
    int& edge = weight[static_cast<std::size_t>(tap.source)];
    assert(edge == 0 || edge == tap.next);
    edge = tap.next;
    anyEdge_ = true;
    picks_.push_back(static_cast<std::uint16_t>(kPictureWidth + 1 + tap.source));
  }
  for (int x = 0; x < kPictureWidth; ++x)
    edgeWeights_[static_cast<std::size_t>(x)] =
        static_cast<std::uint32_t>(weight[static_cast<std::size_t>(x)]) * 0x10001u;
}

std::pair<int, int> SharpScaler::scaleRows(const Picture& picture, int first, int last, const PixelTarget& target) {
  const ScaledArea area = scaleArea(picture, first, last, 0, kPictureWidth - 1, target);
  return {area.top, area.bottom};
}

ScaledArea SharpScaler::scaleArea(const Picture& picture, int first, int last, int firstX, int lastX,
                                  const PixelTarget& target) {
  if (wideRowsStale_) {
    first = 0;
    last = kPictureHeight - 1;
    firstX = 0;
    lastX = kPictureWidth - 1;
  }
  first = std::max(first, 0);
  last = std::min(last, kPictureHeight - 1);
  firstX = std::max(firstX, 0);
  lastX = std::min(lastX, kPictureWidth - 1);
  if (first > last || firstX > lastX || width_ == 0 || height_ == 0) return {};
  wideRowsStale_ = false;
  if (byArea_) {
    const auto [top, bottom] = reduceRows(picture, first, last, target);
    return top <= bottom ? ScaledArea{top, bottom, 0, width_ - 1} : ScaledArea{};
  }

  // The output columns that use any of the source dots: the taps only
  // grow, so they are one run; and the dots those columns read.
  auto usesDot = [&](const Tap& tap) {
    const int lastUsed = tap.next == 0 ? tap.source : tap.source + 1;
    return lastUsed >= firstX && tap.source <= lastX;
  };
  int left = 0;
  while (left < width_ && !usesDot(across_[static_cast<std::size_t>(left)])) ++left;
  if (left >= width_) return {};
  int right = left;
  while (right + 1 < width_ && usesDot(across_[static_cast<std::size_t>(right + 1)])) ++right;
  const int dotsFrom = across_[static_cast<std::size_t>(left)].source / 4 * 4;
  const int dotsTo = std::min(kPictureWidth, (across_[static_cast<std::size_t>(right)].source + 2 + 3) / 4 * 4);

  // Locals and unaliased pointers: the loops then compile to straight,
  // vectorisable code (a store could otherwise change width_).
  const int width = width_;
  const bool swap = target.swapRedAndBlue;
  // A row's table: its dots and one more (the last again), then each dot
  // blended with the next.
  alignas(16) std::array<std::uint32_t, 2 * (kPictureWidth + 1)> table;
  std::uint32_t* source = table.data();
  std::uint32_t* edges = source + kPictureWidth + 1;
  const int columns = right - left + 1;
  const std::size_t dots = static_cast<std::size_t>(dotsTo - dotsFrom);
  for (int row = first; row <= last; ++row) {
    const std::uint32_t* __restrict in = picture.pixels.data() + static_cast<std::size_t>(row) * kPictureWidth;
    std::uint32_t* __restrict wide = wideRows_.data() + static_cast<std::size_t>(row) * width;
    // A row like the one above (blank glyph rows, a frame's sides) scales
    // the same; only the rows scaled in this call are known to be current.
    if (row > first && std::memcmp(in + dotsFrom, in + dotsFrom - kPictureWidth, dots * sizeof(std::uint32_t)) == 0) {
      std::memcpy(wide + left, wide + left - width, static_cast<std::size_t>(columns) * sizeof(std::uint32_t));
      continue;
    }
    if (swap) {
      for (int x = dotsFrom; x < dotsTo; ++x) source[x] = swapRedAndBlue(in[x]);
    } else {
      std::memcpy(source + dotsFrom, in + dotsFrom, dots * sizeof(std::uint32_t));
    }
    source[dotsTo] =
        dotsTo < kPictureWidth ? (swap ? swapRedAndBlue(in[dotsTo]) : in[dotsTo]) : source[kPictureWidth - 1];
    if (anyEdge_) {
      static_assert(kPictureWidth % 4 == 0);
      for (int x = dotsFrom; x < dotsTo; x += 4) {
        Quad a, b;
        Lanes w;
        std::memcpy(&a, source + x, sizeof a);
        std::memcpy(&b, source + x + 1, sizeof b);
        std::memcpy(&w, edgeWeights_.data() + x, sizeof w);
        const Quad mixed = blend(a, b, w);
        std::memcpy(edges + x, &mixed, sizeof mixed);
      }
    }
    const std::uint16_t* __restrict picks = picks_.data();
#pragma GCC unroll 8
    for (int x = left; x <= right; ++x) wide[x] = source[picks[x]];
  }

  // The output rows that use any of the source rows scaled: the taps only
  // grow, so they are one run.
  auto uses = [&](const Tap& tap) {
    const int lastUsed = tap.next == 0 ? tap.source : tap.source + 1;
    return lastUsed >= first && tap.source <= last;
  };
  int top = 0;
  while (top < height_ && !uses(down_[static_cast<std::size_t>(top)])) ++top;
  int bottom = top;
  while (bottom + 1 < height_ && uses(down_[static_cast<std::size_t>(bottom + 1)])) ++bottom;
  if (top >= height_) return {};

  const std::size_t rowBytes = static_cast<std::size_t>(columns) * sizeof(std::uint32_t);
  for (int y = top; y <= bottom; ++y) {
    const Tap tap = down_[static_cast<std::size_t>(y)];
    const std::uint32_t* __restrict upper = wideRows_.data() + static_cast<std::size_t>(tap.source) * width + left;
    std::uint32_t* __restrict out = target.pixels + static_cast<std::size_t>(y) * target.pitch + left;
    if (tap.next == 0) {
      std::memcpy(out, upper, rowBytes);
      continue;
    }
    const std::uint32_t* __restrict lower = upper + (tap.source + 1 < kPictureHeight ? width : 0);
    blendRows(upper, lower, static_cast<std::uint32_t>(tap.next), out, columns);
  }
  return {top, bottom, left, right};
}

std::pair<int, int> SharpScaler::reduceRows(const Picture& picture, int first, int last, const PixelTarget& target) {
  // The output rows that cover any changed source row: the taps only grow,
  // so they are one run.
  const auto uses = [&](int y) {
    for (int t = areaDown_.starts[static_cast<std::size_t>(y)]; t < areaDown_.starts[static_cast<std::size_t>(y) + 1];
         ++t) {
      const int source = areaDown_.taps[static_cast<std::size_t>(t)].source;
      if (source >= first && source <= last) return true;
    }
    return false;
  };
  int top = 0;
  while (top < height_ && !uses(top)) ++top;
  if (top >= height_) return {0, -1};
  int bottom = top;
  while (bottom + 1 < height_ && uses(bottom + 1)) ++bottom;

  // Those rows' taps, counted from the first source row they use.
  AxisTaps down;
  const int from = areaDown_.taps[static_cast<std::size_t>(areaDown_.starts[static_cast<std::size_t>(top)])].source;
  for (int y = top; y <= bottom; ++y) {
    for (int t = areaDown_.starts[static_cast<std::size_t>(y)]; t < areaDown_.starts[static_cast<std::size_t>(y) + 1];
         ++t)
      down.add(areaDown_.taps[static_cast<std::size_t>(t)].source - from,
               areaDown_.taps[static_cast<std::size_t>(t)].weight);
    down.endPixel();
  }
  reduceByArea(picture, from, areaAcross_, down, target.pixels + static_cast<std::size_t>(top) * target.pitch,
               target.pitch, target.swapRedAndBlue);
  return {top, bottom};
}

}  // namespace tuvonel::pixels
