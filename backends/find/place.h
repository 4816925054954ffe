#pragma once
// A place in the library, "FILE" or "FILE:LINE" as the command line and the
// page's address name it, and the keys a user would press from the main
// menu to get there: through the menus to the file's viewer, then PgDn and
// Down until the line stands in the top row (or as far as the viewer's keys
// go). Esc then walks back through the same menus.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tuvonel::find {

struct Place {
  std::size_t file = 0;  // index into libraryFiles()
  int line = 0;          // the "Line:" value wanted
};

struct PlaceLookup {
  std::optional<Place> place;
  std::string error;  // else: one line, the name quoted, the nearest names
};

// A line past the end of the file is kept as given; the route stops where the
// viewer does. A line beyond a million is taken as past every end.
PlaceLookup lookUpPlace(std::string_view text);

// The file and line as an address names them: "MOUSE.TXT:120".
std::string placeText(const Place& place);

// Keys from the main menu, as it stands after start-up with its first item
// highlighted, to the place; `lastLine` is the viewer's for that file.
std::vector<std::string> routeKeys(const Place& place, int lastLine);

// Keys from the viewer showing `fromTop` of a file to `toLine` in it.
std::vector<std::string> scrollKeys(int fromTop, int toLine, int lastLine);

}  // namespace tuvonel::find
