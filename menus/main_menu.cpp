/*
 * Paints the title lines and key help, then hands a table of four items to the shared menu loop.
 * Each item carries its own action: one opens the readme in the viewer, the others open the
 * colour, font and tutorial menus. The start screen has to be drawn first, since the menu table
 * holds only the box and its items.
 */
#include "menus/main_menu.h"

#include <string>

#include "console/console.h"
#include "menus/colour_menu.h"
#include "menus/font_menu.h"
#include "menus/menu_files.h"
#include "menus/menu_loop.h"
#include "menus/themes_menu.h"
#include "shared/program_state.h"
#include "viewer/view_file.h"

namespace tuvonel {
namespace {

// Resizing also cuts: a text longer than width loses its tail. "  The Tuvonel" has 13 characters,
// so width 33 adds 20 spaces.
std::string padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

void drawStartScreen() {
  locate(24, 1);
  setColour(frameFg, 0);
  // Exactly 80 characters, so from column 1 it reaches column 80.
  printText("   Use the arrow keys to move up and down. [RETURN] to select. [ESC] key to exit", LineEnd::yes);

  // Stays in force for both title lines; the padding spaces extend its background over columns 10
  // to 42.
  setColour(frameFg, frameBg);
  locate(2, 10);
  printText(padded("  The Tuvonel", 33), LineEnd::yes);
  locate(3, 10);
  printText(padded("  Written by the Tuvonel team", 33), LineEnd::yes);

  setColour(hiliteFg, hiliteBg);
  locate(4, 10);
  printText(padded(moreToRead, 55), LineEnd::yes);
}

}  // namespace

void mainMenu() {
  drawStartScreen();
  // The 14 box lines fill rows 5 to 18. Item rows come from kMainMenuItemRows, so moving a text
  // line in the box means changing that table too.
  const Menu menu{
      .savePage = std::nullopt,
      .boxColumn = 18,
      .firstBoxRow = 5,
      .boxWidth = 38,
      // clang-format off
      .box = {topBorder(),
                textLine(8, "-= The main menu =-"),
                separator(),
                textLine(1, "README.TXT"),
                textLine(5, "To know what is this."),
                blankLine(),
                textLine(1, "CHANGE COLORS"),
                textLine(1, "CHANGE FONT"),
                blankLine(),
                textLine(1, "ENTER THE TUTORIAL"),
                textLine(6, "This is the most interesant"),
                textLine(6, "part."),
                blankLine(),
                bottomBorder()},
      // clang-format on
      .highlightColumn = kMainMenuHighlightColumn,
      .items = {{kMainMenuItemRows[0], "README.TXT", [] { viewFile(kReadmeFile); }},
                {kMainMenuItemRows[1], "CHANGE COLORS", [] { colourMenu(); }},
                {kMainMenuItemRows[2], "CHANGE FONT", [] { fontMenu(); }},
                {kMainMenuItemRows[3], "ENTER THE TUTORIAL", [] { themesMenu(); }}},
      .endsAfterAction = false,
      .onEscape = [] { endProgram(); },
      .pointerLeaves = false,
  };
  runMenu(menu);
  endProgram();  // the loop only ever ends through Esc, which ends the program
}

}  // namespace tuvonel
