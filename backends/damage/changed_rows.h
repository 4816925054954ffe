#pragma once
// The one way every display finds what changed on the screen since it last
// showed it: a frame is rows of equal width (cells, or pixels), and a
// display asks which runs of rows differ from those it shows, then sends
// only those. The terminal's cells, its pictures' bands and the window's
// and the page's pixel rows all go through here.
#include <algorithm>
#include <cstddef>
#include <span>
#include <type_traits>
#include <vector>

namespace tuvonel::damage {

// Rows first .. first + count - 1, 0-based, that changed together.
struct RowRun {
  int first = 0, count = 0;
  int last() const { return first + count - 1; }
  friend bool operator==(const RowRun&, const RowRun&) = default;
};

// Elements compared with ==, as std::equal does (memcmp for plain numbers).
struct Equal {};

// Whether row `rowA` of `a` shows what row `rowB` of `b` shows, rows being
// `width` elements; `same(shown, next)` may count unlike elements as alike.
template <class T, class Same = Equal>
bool sameRow(std::span<const T> a, int rowA, std::span<const T> b, int rowB, int width, Same same = {}) {
  const T* x = a.data() + static_cast<std::size_t>(rowA) * static_cast<std::size_t>(width);
  const T* y = b.data() + static_cast<std::size_t>(rowB) * static_cast<std::size_t>(width);
  if constexpr (std::is_same_v<Same, Equal>)
    return std::equal(x, x + width, y);
  else
    return std::equal(x, x + width, y, same);
}

// The runs of rows, top to bottom, in which `next` differs from `shown`
// (the same size); every row, as one run, when nothing is shown yet
// (`shown` empty).
template <class T, class Same = Equal>
std::vector<RowRun> changedRows(std::span<const T> shown, std::span<const T> next, int width, Same same = {}) {
  const int rows = static_cast<int>(next.size() / static_cast<std::size_t>(width));
  if (shown.empty()) return rows > 0 ? std::vector<RowRun>{{0, rows}} : std::vector<RowRun>{};
  std::vector<RowRun> runs;
  for (int row = 0; row < rows; ++row) {
    if (sameRow(shown, row, next, row, width, same)) continue;
    if (!runs.empty() && runs.back().first + runs.back().count == row)
      ++runs.back().count;
    else
      runs.push_back({row, 1});
  }
  return runs;
}

}  // namespace tuvonel::damage
