#include "menus/font_menu.h"

#include <string_view>

#include "font/load_font.h"
#include "menus/library_files.h"
#include "menus/menu_loop.h"

namespace tuvonel {

void fontMenu() {
  Menu menu{
      .savePage = 2,
      .frameColumn = 30,
      .firstFrameRow = 10,
      .frameWidth = 16,
      .frame = {topBorder(), textLine(2, "Select font"), separator()},
      .highlightColumn = 32,
      .endsAfterAction = true,
  };
  int row = 13;
  for (const LibraryFile& font : fontMenuFiles()) {
    menu.frame.push_back(textLine(1, font.label));
    std::string_view file = font.fileName;
    menu.items.push_back({row++, font.label, [file] { loadFont(file); }});
  }
  menu.frame.push_back(bottomBorder());
  runMenu(menu);
}

}  // namespace tuvonel
