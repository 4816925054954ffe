/*
 * Recognises the program's screens from fixed titles, rows and highlight colours, and steers from
 * whatever is shown towards a place. The reading step turns a page into a kind with its
 * highlighted item or viewer position; the steering step uses that to choose a single key. Nothing
 * is remembered between calls, so the caller is meant to send the key, let the screen change and
 * ask again with the new page and look.
 */
#include "backends/find/shown_screen_reading.h"

#include <charconv>

#include "backends/find/library_files.h"
#include "backends/find/viewer_lines.h"
#include "console/console.h"
#include "menus/colour_menu.h"
#include "menus/menu_files.h"

namespace tuvonel::find {
namespace {

constexpr int kStatusRow = 24;
constexpr std::uint8_t kTopLeftCorner = 0xC9;
// The colour and font menus: items from row 13, highlighted from column 32.
constexpr int kSmallMenuFirstItemRow = 13, kSmallMenuHighlightColumn = 32;
constexpr std::string_view kViewerStatus = "Use arrows,(ESC) Exit | Time: ";

std::string textAt(const Page& page, int row, int column, int length) {
  std::string text;
  // Text past the right edge is cut, so the result may be shorter than asked.
  for (int c = column; c < column + length && c <= kColumns; ++c)
    text.push_back(static_cast<char>(page.at(row, c).code));
  return text;
}

bool highlightedAt(const Page& page, int row, int column) {
  return page.at(row, column).attribute == kHighlightAttribute;
}

bool rowHolds(const Page& page, int row, std::string_view text) {
  return textAt(page, row, 1, kColumns).find(text) != std::string::npos;
}

int numberAfter(std::string_view text, std::string_view label) {
  const std::size_t at = text.find(label);
  if (at == std::string_view::npos) return -1;
  // from_chars does not skip blanks, so the padding before a number has to be passed over first.
  // With no digits there, value stays -1, the same answer as for a missing label.
  std::size_t start = at + label.size();
  while (start < text.size() && text[start] == ' ') ++start;
  int value = -1;
  std::from_chars(text.data() + start, text.data() + text.size(), value);
  return value;
}

}  // namespace

ShownScreen readShownScreen(const Page& page) {
  ShownScreen shown;
  const std::string status = textAt(page, kStatusRow, 1, kColumns);
  // The viewer is tested before any menu title, so text in a displayed file that happens to look
  // like a title cannot be taken for a menu.
  if (status.starts_with(kViewerStatus)) {
    shown.kind = ShownScreen::Kind::viewer;
    shown.top = numberAfter(status, "| Line:");
    shown.lastLine = numberAfter(status, "/");
    constexpr std::string_view kFileField = "| File: ";
    const std::size_t field = status.find(kFileField);
    std::string name = field == std::string::npos ? std::string() : status.substr(field + kFileField.size());
    while (!name.empty() && name.back() == ' ') name.pop_back();
    shown.fileName = name;
    return shown;
  }
  // The topmost menu's title is the one no other box covers.
  int topic = 0;
  // The tests run from the innermost menu outwards and the first match wins. Testing the main menu
  // earlier could hide a menu opened over it whose title is also on the screen.
  for (const TopicMenuFiles& menu : kTopicMenus) {
    ++topic;
    if (!rowHolds(page, 8, "-= " + std::string(menu.title) + " =-")) continue;
    shown.kind = ShownScreen::Kind::topicMenu;
    shown.topicMenu = topic;
    for (std::size_t i = 0; i < menu.files.size(); ++i)
      if (highlightedAt(page, kTopicMenuFirstItemRow + static_cast<int>(i), kTopicMenuHighlightColumn))
        shown.highlighted = static_cast<int>(i) + 1;
    return shown;
  }
  if (rowHolds(page, 7, "-= The Tutorial Themes =-")) {
    shown.kind = ShownScreen::Kind::themesMenu;
    for (std::size_t i = 0; i < std::size(kThemesMenuItemRows); ++i)
      if (highlightedAt(page, kThemesMenuItemRows[i], kThemesMenuHighlightColumn))
        shown.highlighted = static_cast<int>(i) + 1;
    return shown;
  }
  if (rowHolds(page, 6, "-= The main menu =-")) {
    // The colour and font menus open over the main menu, their box's
    // corner where the main menu has a blank line.
    if (page.at(10, 30).code == kTopLeftCorner) {
      // The main menu's title is still readable here, so the question on row 11 tells the two
      // small menus apart; a box without it counts as the font menu.
      shown.kind = rowHolds(page, 11, "What color?") ? ShownScreen::Kind::colourMenu : ShownScreen::Kind::fontMenu;
      for (int i = 0; i < 8; ++i)
        if (highlightedAt(page, kSmallMenuFirstItemRow + i, kSmallMenuHighlightColumn)) shown.highlighted = i + 1;
      return shown;
    }
    shown.kind = ShownScreen::Kind::mainMenu;
    for (int i = 0; i < kMainMenuItemCount; ++i)
      if (highlightedAt(page, kMainMenuItemRows[i], kMainMenuHighlightColumn)) shown.highlighted = i + 1;
    return shown;
  }
  return shown;
}

std::optional<Place> shownPlace(const Page& page) {
  const ShownScreen shown = readShownScreen(page);
  if (shown.kind != ShownScreen::Kind::viewer) return std::nullopt;
  const std::size_t file = fileNamed(shown.fileName);
  // fileNamed returns the table's size when nothing matches. A negative top means the status line
  // held no readable line number.
  if (file == libraryFiles().size() || shown.top < 0) return std::nullopt;
  return Place{.file = file, .line = shown.top};
}

std::optional<std::string> nextKeyTowards(const Page& page, const Place& target, const Look& wanted, const Look& look) {
  const LibraryFile& file = libraryFiles()[target.file];
  const ShownScreen shown = readShownScreen(page);
  using Kind = ShownScreen::Kind;
  // Up or Down towards `item`, whichever is shorter with wrap-around; Return there.
  auto choose = [](int highlighted, int item, int count) -> std::string {
    if (highlighted == 0) return keys::kDown;  // no highlight seen yet: any move draws one
    if (highlighted == item) return keys::kReturn;
    // With item 1 highlighted and item 7 of 8 wanted, down is 6 and up is 2, so the key is Up. The
    // next call measures again from item 8.
    const int down = ((item - highlighted) % count + count) % count;
    return down <= count - down ? keys::kDown : keys::kUp;
  };
  // A theme or font to change first: up to the main menu, then its menu.
  const bool themeToChange = wanted.theme >= 0 && look.theme != wanted.theme;
  // The font needs a known current value, unlike the theme. With an unrecognised font the look
  // would stay at -1, never equal the wanted one, and the font menu would be chosen again and
  // again.
  const bool fontToChange = wanted.font >= 0 && look.font >= 0 && look.font != wanted.font;
  if (themeToChange || fontToChange) {
    switch (shown.kind) {
      case Kind::mainMenu:
        return choose(shown.highlighted, themeToChange ? kMainMenuColoursItem : kMainMenuFontItem, kMainMenuItemCount);
      case Kind::colourMenu:
        // The theme is settled before the font. Once it matches, Escape leaves this menu so that
        // the main menu can lead on to the font.
        if (!themeToChange) return keys::kEscape;
        return choose(shown.highlighted, wanted.theme + 1, static_cast<int>(kColourThemes.size()));
      case Kind::fontMenu:
        if (themeToChange) return keys::kEscape;
        return choose(shown.highlighted, wanted.font + 1, static_cast<int>(std::size(kFontFiles)));
      case Kind::unknown: return std::nullopt;
      // The viewer and the tutorial menus are left one Escape at a time until the main menu
      // appears.
      default: return keys::kEscape;
    }
  }
  switch (shown.kind) {
    case Kind::viewer: {
      if (fileNamed(shown.fileName) != target.file) return keys::kEscape;
      // The scroll route is worked out afresh from the displayed top line on each call, and only
      // its first key is used.
      const std::vector<std::string> keys = scrollKeys(shown.top, target.line, shown.lastLine);
      if (keys.empty()) return std::nullopt;
      return keys.front();
    }
    case Kind::topicMenu:
      // A different topic's menu cannot lead to the file, so Escape goes back to where the right
      // topic can be picked.
      if (shown.topicMenu != file.topicMenu) return keys::kEscape;
      return choose(shown.highlighted, file.item, file.topicItemCount);
    case Kind::themesMenu:
      if (file.topicMenu == 0) return keys::kEscape;
      return choose(shown.highlighted, file.topicMenu, static_cast<int>(std::size(kTopicMenus)));
    case Kind::mainMenu:
      return choose(shown.highlighted, file.topicMenu == 0 ? kMainMenuReadmeItem : kMainMenuTutorialItem,
                    kMainMenuItemCount);
    case Kind::colourMenu:
    case Kind::fontMenu: return keys::kEscape;
    case Kind::unknown: return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace tuvonel::find
