/*
 * Builds the window's icon from two texts, a grid of letters and a palette giving each letter its
 * colour. Both are cut into lines, each letter is looked up and written as four bytes, and the
 * result is wrapped in an SDL surface for the window. Any failure leaves the window without this
 * icon.
 */
#include "backends/window/window_icon.h"

#include <array>
#include <charconv>
#include <optional>

#include "backends/window/window_icon_grid.h"

namespace tuvonel::window {
namespace {

std::vector<std::string_view> linesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    // Blank lines are dropped, so they do not count towards the grid's height. The views point
    // into the caller's text, which must outlive them.
    if (!line.empty()) lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

std::optional<std::array<std::uint8_t, 3>> colourIn(std::string_view palette, char letter) {
  for (std::string_view line : linesOf(palette)) {
    // Eight characters are the least that hold the letter, a space and six hex digits.
    if (line.size() < 8 || line[0] != letter || line[1] != ' ') continue;
    std::array<std::uint8_t, 3> rgb{};
    for (int i = 0; i < 3; ++i) {
      const char* from = line.data() + 2 + 2 * i;
      // Both digits must be consumed: "1G" stops after one and gives no colour.
      if (std::from_chars(from, from + 2, rgb[static_cast<std::size_t>(i)], 16).ptr != from + 2) return std::nullopt;
    }
    return rgb;
  }
  return std::nullopt;
}

}  // namespace

std::vector<std::uint8_t> iconRgba(std::string_view grid, std::string_view palette, int* side) {
  const std::vector<std::string_view> rows = linesOf(grid);
  std::vector<std::uint8_t> rgba;
  *side = static_cast<int>(rows.size());
  for (std::string_view row : rows) {
    if (row.size() != rows.size()) return {};
    for (char letter : row) {
      const auto rgb = colourIn(palette, letter);
      if (!rgb) return {};
      rgba.insert(rgba.end(), {(*rgb)[0], (*rgb)[1], (*rgb)[2], 0xFF});
    }
  }
  return rgba;
}

void setWindowIcon(SDL_Window* window) {
  int side = 0;
  std::vector<std::uint8_t> rgba = iconRgba(kIconGrid, kIconPalette, &side);
  if (rgba.empty()) return;
  // The surface uses the bytes of rgba in place, so rgba must outlive it. A row is side * 4 bytes,
  // 128 for a side of 32.
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), side, side, 32, side * 4, SDL_PIXELFORMAT_RGBA32);
  if (!icon) return;  // a window without its icon is still the program
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

}  // namespace tuvonel::window
