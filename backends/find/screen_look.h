#pragma once
// The colour theme and the font the screen shows, as CHANGE COLORS and
// CHANGE FONT set them: read from the palette and the character generator,
// and named as those menus name them, so an address can carry them and the
// host can choose them again through the same menus.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/machine/machine.h"

namespace tuvonel::find {

struct Look {
  int theme = -1;  // index into the colour menu's themes; -1: none of them, or not asked for
  int font = -1;   // index into the font menu's fonts
  friend bool operator==(const Look&, const Look&) = default;
};

// The themes' and fonts' names, as their menus show them.
std::optional<int> themeNamed(std::string_view name);
std::optional<int> fontNamed(std::string_view name);
std::string_view themeName(int theme);
std::string_view fontName(int font);

// Reads the fonts of a library folder once, to tell which one is loaded.
class LookReader {
 public:
  explicit LookReader(std::string library) : library_(std::move(library)) {}
  Look shown(const Machine& machine);

 private:
  std::string library_;
  std::optional<std::vector<std::string>> fonts_;
};

// The start-up look, which an address leaves unsaid: BLUE and BLOCK.
Look startLook();

// "MOUSE.TXT:120;FIRE;ROMAN-1": the place, then the theme and font unless
// they are the start's.
std::string addressText(const std::string& place, const Look& look);
// The look an address's parts after the place ask for; unknown parts are
// left out and named in `unknown`.
Look lookOfParts(const std::vector<std::string_view>& parts, std::string& unknown);

}  // namespace tuvonel::find
