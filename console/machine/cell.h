#pragma once
// One character cell of the text screen and the screen's geometry.
#include <array>
#include <cstdint>

namespace tuvonel {

inline constexpr int kRows = 25;
inline constexpr int kColumns = 80;
inline constexpr int kPageCount = 8;

struct Cell {
  std::uint8_t code = 32;      // code page 437 character
  std::uint8_t attribute = 7;  // bits 0-3 foreground, 4-6 background, 7 blink

  int foreground() const { return attribute & 0x0F; }
  int background() const { return (attribute >> 4) & 0x07; }
  bool blinks() const { return (attribute & 0x80) != 0; }
  friend bool operator==(const Cell&, const Cell&) = default;
};

// An attribute with its foreground and blink bit replaced, the background kept.
constexpr std::uint8_t withForeground(std::uint8_t attribute, int foreground, bool blink) {
  return static_cast<std::uint8_t>((attribute & 0x70) | (foreground & 0x0F) | (blink ? 0x80 : 0));
}
// An attribute with its background replaced, the foreground and blink bit kept.
constexpr std::uint8_t withBackground(std::uint8_t attribute, int background) {
  return static_cast<std::uint8_t>((attribute & 0x8F) | ((background & 0x07) << 4));
}

// A full 25x80 page, row-major; rows and columns are 1-based at the interface.
struct Page {
  std::array<Cell, kRows * kColumns> cells{};
  Cell& at(int row, int column) { return cells[(row - 1) * kColumns + (column - 1)]; }
  const Cell& at(int row, int column) const { return cells[(row - 1) * kColumns + (column - 1)]; }
  friend bool operator==(const Page&, const Page&) = default;
};

}  // namespace tuvonel
