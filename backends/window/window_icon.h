#pragma once
// The program's icon in the window's title bar: the hand-drawn 32-pixel grid
// of packaging/icons, built into the binary so no installed file is needed.
#include <SDL.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace tuvonel::window {

// A square grid of letters, one a pixel, as RGBA bytes; `palette` has a line
// "LETTER RRGGBB ..." for each letter. Empty when a row is not as long as the
// grid is high or a letter has no colour.
std::vector<std::uint8_t> iconRgba(std::string_view grid, std::string_view palette, int* side);

void setWindowIcon(SDL_Window* window);

}  // namespace tuvonel::window
