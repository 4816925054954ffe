#include "menus/menu_loop.h"

#include <string>

#include "console/console.h"
#include "shared/program_state.h"

namespace tuvonel {
namespace {

void leave(const Menu& menu) {
  if (menu.savePage) copyPage(*menu.savePage, 0);
}

void drawMenuBox(const Menu& menu) {
  setColour(frameFg, frameBg);
  int row = menu.firstBoxRow;
  for (const BoxLine& line : menu.box) {
    locate(row++, menu.boxColumn);
    printText(boxLineText(line, menu.boxWidth), LineEnd::yes);
  }
}

}  // namespace

void runMenu(const Menu& menu) {
  const float itemCount = static_cast<float>(menu.items.size());
  float selection = 1;
  if (menu.savePage) copyPage(0, *menu.savePage);
  for (;;) {
    drawMenuBox(menu);

    const MenuItem& current = menu.items[static_cast<std::size_t>(selection) - 1];
    setColour(hiliteFg, hiliteBg);
    locate(current.highlightRow, menu.highlightColumn);
    printText(current.highlightLabel, LineEnd::yes);

    std::string key;
    do key = pollKey();
    while (key.empty());

    if (key == keys::kUp) selection = selection - 1;
    if (key == keys::kDown) selection = selection + 1;
    if (key == keys::kEscape) {
      if (menu.onEscape) {
        menu.onEscape();
      } else {
        leave(menu);
      }
      return;
    }
    if (selection > itemCount) selection = 1;
    if (selection < 1) selection = itemCount;
    if (key == keys::kReturn) {
      menu.items[static_cast<std::size_t>(selection) - 1].action();
      if (menu.endsAfterAction) {
        leave(menu);
        return;
      }
    }
  }
}

}  // namespace tuvonel
