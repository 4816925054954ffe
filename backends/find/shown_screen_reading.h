#pragma once
// What the program shows, read from its screen as a user reads it: which
// menu is up and which item is highlighted, or the viewer's file and top
// line from its status line. The host finds where the reader is this way,
// without asking the program, and walks from there to a place.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "backends/find/place.h"
#include "backends/find/screen_look.h"
#include "console/machine/cell.h"

namespace tuvonel::find {

// The attribute of the program's highlight colour roles: how a highlighted
// item is known on the screen, and how the host's box marks its own.
inline constexpr std::uint8_t kHighlightAttribute = 13 | (5 << 4);

struct ShownScreen {
  enum class Kind { unknown, mainMenu, themesMenu, topicMenu, colourMenu, fontMenu, viewer };
  Kind kind = Kind::unknown;
  int highlighted = 0;        // menus: the 1-based item highlighted; 0 when none is seen
  int topicMenu = 0;          // topicMenu: 1-based, as the themes menu lists it
  std::string fileName;       // viewer: as its status line shows it
  int top = 0, lastLine = 0;  // viewer: the two numbers of its status line
};

ShownScreen readShownScreen(const Page& page);

// The viewer's place, when the viewer is shown with a file of the menus.
std::optional<Place> shownPlace(const Page& page);

// The next key on the way from what is shown to `target`, in the theme and
// font of `wanted` (-1: as they are)
// where the screen shows `look`: first through CHANGE COLORS and CHANGE
// FONT, then to the file. None once there, or when the screen is none of
// the program's (a failure, loading): the route then waits.
std::optional<std::string> nextKeyTowards(const Page& page, const Place& target, const Look& wanted = {},
                                          const Look& look = {});

}  // namespace tuvonel::find
