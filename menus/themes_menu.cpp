/*
 * Runs the tutorial's themes menu on the shared menu loop. Return on an item calls a topic menu,
 * which runs a loop of its own until Esc; since endsAfterAction stays false, this menu is then
 * drawn again and goes on. Esc here copies page 1 back and returns to the caller.
 */
#include "menus/themes_menu.h"

#include "menus/menu_files.h"
#include "menus/menu_loop.h"
#include "menus/topic_menus.h"

namespace tuvonel {

void themesMenu() {
  runMenu(Menu{
      .savePage = 1,
      .boxColumn = 20,
      .firstBoxRow = 6,
      .boxWidth = 38,
      // clang-format off
      .box = {topBorder(),
                textLine(5, "-= The Tutorial Themes =-"),
                separator(),
                textLine(1, "ASM, INTERRUPTS,POKES..."),
                textLine(5, "This is what you need to"),
                textLine(5, "improve your code."),
                textLine(1, "GRAPHICS"),
                textLine(5, "Advanced stuff."),
                textLine(1, "KEYS & MOUSE"),
                textLine(5, "The key traping."),
                textLine(1, "EXAMPLES & MISCELANEOUS"),
                textLine(5, "Programs and tips."),
                blankLine(),
                bottomBorder()},
      // clang-format on
      .highlightColumn = kThemesMenuHighlightColumn,
      .items = {{kThemesMenuItemRows[0], "ASM, INTERRUPTS,POKES... ", [] { asmMenu(); }},
                {kThemesMenuItemRows[1], "GRAPHICS", [] { graphicsMenu(); }},
                {kThemesMenuItemRows[2], "KEYS & MOUSE", [] { keysMouseMenu(); }},
                {kThemesMenuItemRows[3], "EXAMPLES & MISCELANEOUS", [] { examplesMenu(); }}},
  });
}

}  // namespace tuvonel
