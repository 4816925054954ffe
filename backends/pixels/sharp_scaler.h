#pragma once
// The 720x400 picture enlarged to any size in one pass, sharply: each dot
// first becomes a whole number of pixels across and down, and the pixels
// still to fill become single blended dots, each on the edge between two
// dots, spread evenly. So every dot keeps a solid middle and no edge is
// blurred over more than one pixel. At whole multiples nothing is blended.
// Smaller than the picture's own size (either way), the picture is reduced
// by area instead (area_reduction.h), so that no dot is dropped.
//
// Only rows that changed are scaled again, and of them only the columns
// that changed: each source row is kept scaled across, and an output row is
// blended from at most two of those.
//
// Across, a row is scaled by lookup rather than tap by tap: each dot blends
// with the next by one weight only, so a row's dots and those blends make a
// small table and every output pixel is one entry of it.
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "backends/pixels/area_reduction.h"
#include "backends/pixels/picture.h"

namespace tuvonel::pixels {

// One output pixel along an axis: source dot `source`, blended with the dot
// after it by `next` / 256 (0: the source dot alone).
struct Tap {
  int source = 0;
  int next = 0;
  friend bool operator==(const Tap&, const Tap&) = default;
};

// The taps that spread `sourceSize` dots over `size` pixels.
std::vector<Tap> sharpTaps(int sourceSize, int size);

// Where the scaled picture goes: rows of 32-bit pixels.
struct PixelTarget {
  std::uint32_t* pixels = nullptr;
  int pitch = 0;                // pixels from one row to the next
  bool swapRedAndBlue = false;  // for 0xXXRRGGBB displays; the picture holds R, G, B, 255 bytes
};

// The output pixels a scale wrote: rows top..bottom, columns left..right;
// empty when top > bottom.
struct ScaledArea {
  int top = 0, bottom = -1, left = 0, right = -1;
  bool empty() const { return top > bottom; }
  friend bool operator==(const ScaledArea&, const ScaledArea&) = default;
};

class SharpScaler {
 public:
  // The size of the scaled picture; forgets every row scaled before.
  void resize(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }

  // Scales the source rows `first`..`last` of `picture` (0-based, inclusive)
  // into `target` and returns the output rows written, first and last; an
  // empty range (first > last) when none. The first call after a resize
  // scales every row.
  std::pair<int, int> scaleRows(const Picture& picture, int first, int last, const PixelTarget& target);
  // The same for the source dots firstX..lastX of those rows alone: only
  // the output pixels that use them are written (reduced by area, whole
  // output rows).
  ScaledArea scaleArea(const Picture& picture, int first, int last, int firstX, int lastX, const PixelTarget& target);

 private:
  int width_ = 0, height_ = 0;
  std::vector<Tap> across_, down_;
  // Per output column, its entry in a row's table: the dot alone, or
  // (kPictureWidth + 1 on) the dot blended with the next by edgeWeights_
  // (each weight in both 16-bit halves, as the blend takes it). A dot has
  // one weight at most: enlarged, each edge gets one blended pixel; shrunk,
  // each dot one pixel at most.
  std::vector<std::uint16_t> picks_;
  std::array<std::uint32_t, kPictureWidth> edgeWeights_{};
  bool anyEdge_ = false;
  std::vector<std::uint32_t> wideRows_;  // every source row scaled across
  bool wideRowsStale_ = true;
  // Reduced by area: the output rows that use the changed source rows
  // are made anew, through these taps.
  bool byArea_ = false;
  AxisTaps areaAcross_, areaDown_;
  std::pair<int, int> reduceRows(const Picture& picture, int first, int last, const PixelTarget& target);
};

}  // namespace tuvonel::pixels
