/*
 * Builds a box menu with one item per entry of kColourThemes and runs it; Return on an item sets
 * four palette entries and closes the menu.
 */
#include "menus/colour_menu.h"

#include "console/console.h"
#include "menus/menu_loop.h"

namespace tuvonel {
namespace {

void applyTheme(const ColourTheme& theme) {
  setPalette(8, theme.frameFgColour);
  setPalette(13, theme.hiliteFgColour);
  setPalette(7, theme.frameBgColour);
  setPalette(5, theme.hiliteBgColour);
}

}  // namespace

void colourMenu() {
  Menu menu{
      .savePage = 2,
      .boxColumn = 30,
      .firstBoxRow = 10,
      .boxWidth = 16,
      .box = {topBorder(), textLine(1, "What color?"), separator(), textLine(1, "ICE"), textLine(1, "FIRE"),
              textLine(1, "BLUE"), textLine(1, "BLACK&WHITE"), bottomBorder()},
      .highlightColumn = 32,
      .endsAfterAction = true,
  };
  // The first name is the fourth box line: 10 + 3 = 13. The names in the box must keep the order
  // of kColourThemes.
  int row = 13;
  for (const ColourTheme& theme : kColourThemes)
    menu.items.push_back({row++, theme.name, [&theme] { applyTheme(theme); }});
  runMenu(menu);
}

}  // namespace tuvonel
