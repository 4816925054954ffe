/*
 * Builds a menu from kFontFiles, adding a box line and an item for each font, and loads the chosen
 * one on Return.
 */
#include "menus/font_menu.h"

#include <string_view>

#include "font/load_font.h"
#include "menus/menu_files.h"
#include "menus/menu_loop.h"

namespace tuvonel {

void fontMenu() {
  Menu menu{
      .savePage = 2,
      .boxColumn = 30,
      .firstBoxRow = 10,
      .boxWidth = 16,
      .box = {topBorder(), textLine(2, "Select font"), separator()},
      .highlightColumn = 32,
      .endsAfterAction = true,
  };
  int row = 13;
  for (const FileItem& font : kFontFiles) {
    menu.box.push_back(textLine(1, font.label));
    std::string_view file = font.fileName;
    // The view is captured by value because file ends with each pass.
    menu.items.push_back({row++, font.label, [file] { loadFont(file); }});
  }
  menu.box.push_back(bottomBorder());
  runMenu(menu);
}

}  // namespace tuvonel
