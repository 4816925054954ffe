/*
 * Turns a typed place into a file index and line, and a place back into text or into the keys that
 * lead there. The route counts highlight moves through the menus, then hands the line to the
 * scrolling step, which tracks the viewer's top line key by key as it picks them. No state is
 * kept: the caller supplies the file's last line, and the step sizes here must match how far the
 * viewer's own keys move.
 */
#include "backends/find/place.h"

#include <algorithm>

#include "backends/common/quoted_text.h"
#include "backends/find/library_files.h"
#include "backends/find/viewer_lines.h"
#include "console/console.h"
#include "menus/menu_files.h"

namespace tuvonel::find {
namespace {

constexpr int kLinesAPage = 20;
constexpr long kHugeLine = 1'000'000;

// Down or Up, whichever reaches `to` from `from` first with wrap-around.
void moveHighlight(int from, int to, int count, std::vector<std::string>& keys) {
  // The inner sum keeps the remainder from going negative. From item 1 to item 7 of 8 this gives 6
  // down against 2 up, so Up is typed twice; a tie goes to Down, and an item already highlighted
  // adds no key.
  const int down = ((to - from) % count + count) % count;
  const int up = count - down;
  if (down <= up) {
    keys.insert(keys.end(), static_cast<std::size_t>(down), keys::kDown);
  } else {
    keys.insert(keys.end(), static_cast<std::size_t>(up), keys::kUp);
  }
}

}  // namespace

PlaceLookup lookUpPlace(std::string_view text) {
  std::string_view name = text;
  std::optional<long> line;
  if (const std::size_t colon = text.rfind(':'); colon != std::string_view::npos) {
    name = text.substr(0, colon);
    const std::string_view number = text.substr(colon + 1);
    const bool digits =
        !number.empty() && std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digits)
      return {.place = std::nullopt,
              .error = "the line in " + launch::shellQuoted(text) + " is not a number of 0 or more"};
    long value = 0;
    // Capping after each digit, not once at the end, keeps a number of any length from overflowing
    // and lets the result fit an int later.
    for (const char c : number) value = std::min(kHugeLine, value * 10 + (c - '0'));
    line = value;
  }
  const std::size_t file = fileNamed(name);
  if (file == libraryFiles().size()) {
    std::string nearest;
    for (const std::string_view candidate : nearestNames(name))
      nearest += (nearest.empty() ? "" : ", ") + std::string(candidate);
    return {.place = std::nullopt,
            .error = "no file " + launch::shellQuoted(name) + " in the library's menus; nearest: " + nearest};
  }
  return {.place = Place{.file = file, .line = static_cast<int>(line.value_or(0))}, .error = {}};
}

std::string placeText(const Place& place) {
  return std::string(libraryFiles()[place.file].fileName) + ":" + std::to_string(place.line);
}

std::vector<std::string> scrollKeys(int fromTop, int toLine, int lastLine) {
  std::vector<std::string> keys;
  const int target = std::clamp(toLine, 0, highestTop(lastLine));
  // Down and PgDn act only while top <= lastLine - 21: Down stops at
  // lastLine - 20, and a line further down is reached by a PgDn from twenty
  // lines above it. A short file's line there is only reached by Down.
  const int downLimit = std::max(0, lastLine - 20);
  // With lastLine 100, Down stops at 80. To reach 95 from 0, before is 75: three PgDn to 60,
  // fifteen Down to 75, then the closing PgDn to 95.
  const bool lastPageDown = target > downLimit && target >= kLinesAPage;
  const int before = lastPageDown ? target - kLinesAPage : std::min(target, downLimit);
  int top = fromTop;
  while (top > before) {
    const bool page = top - before >= kLinesAPage;
    keys.push_back(page ? keys::kPageUp : keys::kUp);
    top = page ? top - kLinesAPage : top - 1;
  }
  while (top < before) {
    const bool page = before - top >= kLinesAPage;
    keys.push_back(page ? keys::kPageDown : keys::kDown);
    top = page ? top + kLinesAPage : top + 1;
  }
  if (lastPageDown) keys.push_back(keys::kPageDown);
  return keys;
}

std::vector<std::string> routeKeys(const Place& place, int lastLine) {
  const LibraryFile& file = libraryFiles()[place.file];
  std::vector<std::string> keys;
  // A topicMenu of 0 marks a file opened straight from the main menu. The counts start at 1
  // because each menu on the way is taken to open with its first item highlighted.
  if (file.topicMenu == 0) {
    moveHighlight(1, kMainMenuReadmeItem, kMainMenuItemCount, keys);
  } else {
    moveHighlight(1, kMainMenuTutorialItem, kMainMenuItemCount, keys);
    keys.push_back(keys::kReturn);
    moveHighlight(1, file.topicMenu, static_cast<int>(std::size(kTopicMenus)), keys);
    keys.push_back(keys::kReturn);
    moveHighlight(1, file.item, file.topicItemCount, keys);
  }
  keys.push_back(keys::kReturn);
  const std::vector<std::string> scroll = scrollKeys(0, place.line, lastLine);
  keys.insert(keys.end(), scroll.begin(), scroll.end());
  return keys;
}

}  // namespace tuvonel::find
