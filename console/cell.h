#pragma once
// One character cell of the text screen and the screen's geometry.
#include <array>
#include <cstdint>

namespace tuvonel {

inline constexpr int kRows = 25;
inline constexpr int kColumns = 80;
inline constexpr int kPageCount = 8;

struct Cell {
  std::uint8_t code = 32;       // code page 437 character
  std::uint8_t attribute = 7;   // bits 0-3 foreground, 4-6 background, 7 blink
  friend bool operator==(const Cell&, const Cell&) = default;
};

// A full 25x80 page, row-major; rows and columns are 1-based at the interface.
struct Page {
  std::array<Cell, kRows * kColumns> cells{};
  Cell& at(int row, int column) { return cells[(row - 1) * kColumns + (column - 1)]; }
  const Cell& at(int row, int column) const { return cells[(row - 1) * kColumns + (column - 1)]; }
  friend bool operator==(const Page&, const Page&) = default;
};

}  // namespace tuvonel
