#include "tools/fontconv/cell_placement.h"

#include <algorithm>

namespace tuvonel::fontconv {
namespace {

bool rowBlank(const InkBitmap& b, int y) {
  for (int x = 0; x < b.width; ++x)
    if (b.at(x, y)) return false;
  return true;
}

bool columnsEqual(const InkBitmap& b, int x1, int x2) {
  for (int y = 0; y < b.height; ++y)
    if ((b.at(x1, y) != 0) != (b.at(x2, y) != 0)) return false;
  return true;
}

InkBitmap withoutRow(const InkBitmap& b, int row) {
  InkBitmap out = InkBitmap::blank(b.width, b.height - 1);
  out.left = b.left;
  out.top = b.top - 1;  // everything above `row` moves down one
  for (int y = 0, dst = 0; y < b.height; ++y)
    if (y != row) {
      for (int x = 0; x < b.width; ++x) out.at(x, dst) = b.at(x, y);
      ++dst;
    }
  return out;
}

InkBitmap withoutColumn(const InkBitmap& b, int column) {
  InkBitmap out = InkBitmap::blank(b.width - 1, b.height);
  out.left = b.left;
  out.top = b.top;
  for (int y = 0; y < b.height; ++y)
    for (int x = 0, dst = 0; x < b.width; ++x)
      if (x != column) out.at(dst++, y) = b.at(x, y);
  return out;
}

bool rowsEqual(const InkBitmap& b, int y1, int y2) {
  for (int x = 0; x < b.width; ++x)
    if ((b.at(x, y1) != 0) != (b.at(x, y2) != 0)) return false;
  return true;
}

// Length of the run of rows equal to row y that ends at y.
int rowRunEndingAt(const InkBitmap& b, int y) {
  int run = 1;
  while (y - run >= 0 && rowsEqual(b, y, y - run)) ++run;
  return run;
}

// Makes ink `rows` rows shorter without cutting any stroke off: first one row
// of each blank run longer than a row goes (the air between an accent and
// its letter), top-most first; then rows that repeat the row above (straight
// stems), from the longest runs; then a single blank row. Stops early when
// none is left.
InkBitmap shorten(InkBitmap b, int rows) {
  while (rows > 0) {
    int found = -1;
    // Only rows above the baseline go, so nothing moves across it.
    int limit = std::min(b.height, b.top);
    for (int y = 1; y + 1 < limit && found < 0; ++y)
      if (rowBlank(b, y) && rowBlank(b, y + 1)) found = y;
    if (found < 0) {
      int bestRun = 1;
      for (int y = 1; y < limit; ++y) {
        int run = rowRunEndingAt(b, y);
        if (run > bestRun) found = y, bestRun = run;
      }
    }
    // Last, the one blank row between an accent and its letter: the accent
    // then sits on the letter, as in the adapter's own font.
    for (int y = 1; y + 1 < limit && found < 0; ++y)
      if (rowBlank(b, y)) found = y;
    if (found < 0) break;
    b = withoutRow(b, found);
    --rows;
  }
  return b;
}

int rowsApart(const InkBitmap& b, int y1, int y2) {
  int n = 0;
  for (int x = 0; x < b.width; ++x) n += (b.at(x, y1) != 0) != (b.at(x, y2) != 0);
  return n;
}

// Makes the descent `rows` rows shorter: each time the row below the
// baseline that differs least from the row above it goes (a stem's repeat,
// one of a loop's two near-equal sides). The first row under the baseline
// stays, so a descent never vanishes.
InkBitmap shortenDescent(InkBitmap b, int rows) {
  while (rows-- > 0) {
    int found = -1, fewest = 0;
    for (int y = std::max(b.top + 1, 1); y < b.height; ++y) {
      int apart = rowsApart(b, y, y - 1);
      if (found < 0 || apart < fewest) found = y, fewest = apart;
    }
    if (found < 0) break;
    int top = b.top;  // rows below the baseline: the baseline stays put
    b = withoutRow(b, found);
    b.top = top;
  }
  return b;
}

// Drops columns equal to their left neighbour, widest runs first, until the
// ink fits `width` or nothing repeats.
InkBitmap narrowByRepeats(InkBitmap b, int width) {
  while (b.width > width) {
    int best = -1, bestRun = 0;
    for (int x = 1; x < b.width; ++x) {
      if (!columnsEqual(b, x, x - 1)) continue;
      int run = 1;
      while (x - run >= 0 && columnsEqual(b, x, x - run)) ++run;
      if (run > bestRun) best = x, bestRun = run;
    }
    if (best < 0) break;
    b = withoutColumn(b, best);
  }
  return b;
}

}  // namespace

InkBitmap threshold(const InkBitmap& grey, std::uint8_t level) {
  InkBitmap out = grey;
  for (auto& p : out.px) p = p >= level ? 1 : 0;
  return out;
}

InkBitmap cropToInk(const InkBitmap& b) {
  int x0 = b.width, x1 = -1, y0 = b.height, y1 = -1;
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x)
      if (b.at(x, y)) {
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  if (x1 < 0) return {};
  InkBitmap out = InkBitmap::blank(x1 - x0 + 1, y1 - y0 + 1);
  out.left = b.left + x0;
  out.top = b.top - y0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) out.at(x - x0, y - y0) = b.at(x, y);
  return out;
}

long ambiguity(const InkBitmap& grey) {
  long sum = 0;
  for (auto p : grey.px) sum += std::min<int>(p, 255 - p);
  return sum;
}

CellGlyph placeInCell(const InkBitmap& mono, const Placement& how) {
  CellGlyph cell{};
  InkBitmap ink = cropToInk(mono);
  if (ink.empty()) return cell;

  if (ink.width > kCellWidth) ink = narrowByRepeats(ink, kCellWidth);
  int x0 = how.horizontal == Horizontal::Centre ? (kCellWidth - ink.width) / 2 : how.penColumn + ink.left;
  if (ink.width <= kCellWidth)
    x0 = std::clamp(x0, 0, kCellWidth - ink.width);
  else
    x0 = -(ink.width - kCellWidth) / 2;

  const int top = how.firstRow, end = how.lastRow + 1;
  int y0 = how.baselineRow - ink.top;
  if (y0 < top) {
    ink = shorten(ink, top - y0);
    y0 = how.baselineRow - ink.top;
  }
  if (int deep = y0 + ink.height - end; deep > 0) ink = shortenDescent(ink, deep);
  if (y0 < top) y0 += std::min(top - y0, std::max(0, end - (y0 + ink.height)));
  int bottomOver = y0 + ink.height - end;
  if (bottomOver > 0) y0 -= std::min(bottomOver, std::max(0, y0 - top));

  for (int y = 0; y < ink.height; ++y) {
    int row = y0 + y;
    if (row < 0 || row >= kCellHeight) continue;
    for (int x = 0; x < ink.width; ++x) {
      int col = x0 + x;
      if (col >= 0 && col < kCellWidth && ink.at(x, y)) cell[row] |= static_cast<std::uint8_t>(0x80 >> col);
    }
  }
  return cell;
}

}  // namespace tuvonel::fontconv
