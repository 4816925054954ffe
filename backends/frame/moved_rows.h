#pragma once
// The one scroll detection: which run of rows of the new screen the old
// screen held a few rows away, as the viewer's scrolling moves them. Every
// display is told the same move; each decides whether its own way of
// moving rows (a terminal's scroll region, its images, a copy of pixels)
// pays.
#include <array>
#include <optional>
#include <span>

#include "backends/damage/changed_rows.h"
#include "console/machine/cell.h"

namespace tuvonel::frame {

// Rows [top, bottom] (0-based) of the new screen are rows [top + shift,
// bottom + shift] of the old one (shift > 0: they moved up). `rowsSaved`
// counts those among them that changed in place: what moving saves.
struct RowMove {
  int top = 0, bottom = 0, shift = 0;
  int rowsSaved = 0;
  int first() const { return top < top + shift ? top : top + shift; }  // the region the move spans
  int last() const { return bottom > bottom + shift ? bottom : bottom + shift; }
  friend bool operator==(const RowMove&, const RowMove&) = default;
};

// The move that saves most (the smallest shift of those that save as
// much), when one saves a row at all: among the first `rows` rows of
// `width` elements, compared with ==.
template <class T>
std::optional<RowMove> movedRows(std::span<const T> shown, std::span<const T> next, int width, int rows) {
  auto same = [&](int rowA, int rowB) { return damage::sameRow<T>(next, rowA, shown, rowB, width); };
  std::array<bool, kRows> inPlace{};
  for (int row = 0; row < rows; ++row) inPlace[row] = same(row, row);
  std::optional<RowMove> best;
  for (int distance = 1; distance < rows; ++distance)
    for (int shift : {distance, -distance}) {
      int runStart = -1, saved = 0;
      for (int row = 0; row <= rows; ++row) {
        const int from = row + shift;
        if (row < rows && from >= 0 && from < rows && same(row, from)) {
          if (runStart < 0) runStart = row, saved = 0;
          saved += !inPlace[row];
          continue;
        }
        if (runStart >= 0 && saved > (best ? best->rowsSaved : 0)) best = RowMove{runStart, row - 1, shift, saved};
        runStart = -1;
      }
    }
  return best;
}

inline std::optional<RowMove> movedRows(const Page& shown, const Page& next) {
  return movedRows<Cell>(shown.cells, next.cells, kColumns, kRows);
}

// `page` with the move applied as a terminal applies it to its rows: rows
// scrolled in (those the region leaves without a source) take `blank`.
void applyMove(Page& page, const RowMove& move, Cell blank);

}  // namespace tuvonel::frame
