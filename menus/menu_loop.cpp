#include "menus/menu_loop.h"

#include <string>
#include <utility>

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

// Where a pointer event falls: on an item (its number), elsewhere inside
// the box, or outside it.
constexpr int kInsideBox = 0;
constexpr int kOutsideBox = -1;

int placeOf(const Menu& menu, const PointerEvent& event) {
  const int lastRow = menu.firstBoxRow + static_cast<int>(menu.box.size()) - 1;
  const bool inside = event.row >= menu.firstBoxRow && event.row <= lastRow && event.column >= menu.boxColumn &&
                      event.column < menu.boxColumn + menu.boxWidth;
  if (!inside) return kOutsideBox;
  for (std::size_t i = 0; i < menu.items.size(); ++i)
    if (menu.items[i].highlightRow == event.row) return static_cast<int>(i) + 1;
  return kInsideBox;
}

// The keys the pointer stands for in a menu. A left press on an item
// highlights it; the release on the same place completes the click: Return
// on an item, Esc outside the box. Presses this menu did not see (one that
// opened it, one in a menu it called) complete nothing.
class MenuPointer {
 public:
  explicit MenuPointer(const Menu& menu) : menu_(menu) {}

  // The key `event` stands for, "" for none; a press may move `selection`.
  std::string keyOf(const PointerEvent& event, float& selection) {
    using Kind = PointerEvent::Kind;
    using Button = PointerEvent::Button;
    if (event.kind == Kind::wheel) return event.wheelSteps > 0 ? keys::kDown : keys::kUp;
    if (event.is(Kind::press, Button::right)) rightPressed_ = true;
    if (event.is(Kind::release, Button::right) && std::exchange(rightPressed_, false))
      return menu_.pointerLeaves ? keys::kEscape : "";
    const int place = placeOf(menu_, event);
    if (event.is(Kind::press, Button::left)) {
      pressedAt_ = place;
      if (place > 0) selection = static_cast<float>(place);
    }
    if (event.is(Kind::release, Button::left)) {
      const bool sameAsPress = place == std::exchange(pressedAt_, kInsideBox);
      if (sameAsPress && place > 0) return keys::kReturn;
      if (sameAsPress && place == kOutsideBox && menu_.pointerLeaves) return keys::kEscape;
    }
    return "";
  }

 private:
  const Menu& menu_;
  int pressedAt_ = kInsideBox;  // where the left button went down in this menu (inside the box: no click)
  bool rightPressed_ = false;
};

}  // namespace

void runMenu(const Menu& menu) {
  const float itemCount = static_cast<float>(menu.items.size());
  float selection = 1;
  MenuPointer pointing(menu);
  if (menu.savePage) copyPage(0, *menu.savePage);
  for (;;) {
    drawMenuBox(menu);

    const MenuItem& current = menu.items[static_cast<std::size_t>(selection) - 1];
    setColour(hiliteFg, hiliteBg);
    locate(current.highlightRow, menu.highlightColumn);
    printText(current.highlightLabel, LineEnd::yes);

    std::string key;
    PointerEvent pointer;
    do {
      key = pollKey();
      if (key.empty()) pointer = pollPointer();
    } while (key.empty() && !pointer);
    if (key.empty()) key = pointing.keyOf(pointer, selection);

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
