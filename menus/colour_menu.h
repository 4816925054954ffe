#pragma once
// The colour theme menu and its four themes, each reprogramming the palette
// entries of the four colour roles.
#include <array>
#include <string_view>

namespace tuvonel {

// A colour theme: the EGA colour values for the palette entries of the four
// role attributes 8, 13, 7 and 5, applied in that order.
struct ColourTheme {
  std::string_view name;
  int frameFgColour;   // attribute 8
  int hiliteFgColour;  // attribute 13
  int frameBgColour;   // attribute 7
  int hiliteBgColour;  // attribute 5
};

inline constexpr std::array<ColourTheme, 4> kColourThemes = {{
    {"ICE", 15, 1, 3, 14},
    {"FIRE", 14, 6, 4, 0},
    {"BLUE", 14, 15, 1, 3},
    {"BLACK&WHITE", 15, 0, 0, 15},
}};

// Lets the user pick a theme; Return applies it and closes the menu.
void colourMenu();

}  // namespace tuvonel
