#pragma once
// The one menu loop every menu runs: draw the box, draw the highlight,
// wait for a key, then Up and Down with wrap-around, Esc, or Return. The
// pointer stands in for those keys: a click on an item chooses it, the
// wheel moves the highlight.
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "menus/menu_box.h"

namespace tuvonel {

struct MenuItem {
  int highlightRow;
  std::string_view highlightLabel;
  std::function<void()> action;
};

struct Menu {
  std::optional<int> savePage;  // none for the main menu
  int boxColumn;
  int firstBoxRow;  // the box rows follow on from here
  int boxWidth;
  std::vector<BoxLine> box;
  int highlightColumn;
  std::vector<MenuItem> items = {};
  bool endsAfterAction = false;
  // Esc: end the menu (restore the save page and return) unless the menu
  // gives an action of its own, as the main menu does.
  std::function<void()> onEscape = {};
  // The right button and a click outside the box are Esc too, except where
  // Esc ends the program: a stray click must not.
  bool pointerLeaves = true;
};

void runMenu(const Menu& menu);

}  // namespace tuvonel
