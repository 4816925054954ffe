#include "menus/font_menu.h"

#include <string_view>

#include "font/load_font.h"
#include "menus/menu_loop.h"

namespace tuvonel {
namespace {

struct FontItem {
  std::string_view label;
  std::string_view fileName;  // passed exactly so; names match without regard to case
};

constexpr FontItem kFonts[] = {
    {"KIDS-2", "KIDS-2.FNT"},   {"BLOCK", "BLOCK.FNT"},       {"ROMAN-1", "ROMAN-1.FNT"}, {"ANTIQUE", "ANTIQUE.FNT"},
    {"COURIOR", "COURIOR.fnt"}, {"COMPUTER", "COMPUTER.fnt"}, {"ASCII", "ASCII.fnt"},
};

}  // namespace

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
  for (const FontItem& font : kFonts) {
    menu.frame.push_back(textLine(1, font.label));
    std::string_view file = font.fileName;
    menu.items.push_back({row++, font.label, [file] { loadFont(file); }});
  }
  menu.frame.push_back(bottomBorder());
  runMenu(menu);
}

}  // namespace tuvonel
