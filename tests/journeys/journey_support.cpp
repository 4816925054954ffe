/*
 * Builds the steps and pointer actions that a test queues on its scripted host, and reads back the
 * screens they keep. A builder only returns a closure; its keys and actions take effect when the
 * host runs the step on the machine. Keys and actions are copied into the closure, while a page to
 * fill is held by reference and must outlive the run.
 */
#include "journeys/journey_support.h"

namespace tuvonel::testing {

HeadlessHost::ScriptStep look(Page& into, std::vector<std::string> keys) {
  return [&into, keys](Machine& m) {
    into = m.screen();
    for (const std::string& key : keys) m.keyboard.push(key);
  };
}

HeadlessHost::ScriptStep press(std::vector<std::string> keys) {
  return [keys](Machine& m) {
    for (const std::string& key : keys) m.keyboard.push(key);
  };
}

PointerAction clickAt(int row, int column, Button button) {
  return [=](PointerDriver& pointer) {
    pointer.moveTo(row, column);
    pointer.press(button);
    pointer.release(button);
  };
}

PointerAction dragDown(int column, int fromRow, int toRow) {
  return [=](PointerDriver& pointer) {
    pointer.moveTo(fromRow, column);
    pointer.press(Button::left);
    const int step = toRow >= fromRow ? 1 : -1;
    // The drag visits each row up to toRow in either direction: from 20 to 15 it moves to 19, 18,
    // 17, 16 and 15, and with equal rows it stays put.
    for (int row = fromRow; row != toRow; row += step) pointer.moveTo(row + step, column);
    pointer.release(Button::left);
  };
}

PointerAction wheelAt(int row, int column, int steps) {
  return [=](PointerDriver& pointer) {
    pointer.moveTo(row, column);
    pointer.wheel(steps);
  };
}

HeadlessHost::ScriptStep lookThenPoint(Page& into, std::vector<PointerAction> actions) {
  return [&into, actions](Machine& m) {
    into = m.screen();
    for (const PointerAction& action : actions) action(m.pointer);
  };
}

HeadlessHost::ScriptStep point(std::vector<PointerAction> actions) {
  return [actions](Machine& m) {
    for (const PointerAction& action : actions) action(m.pointer);
  };
}

std::string textAt(const Page& page, int row, int column, int length) {
  std::string text;
  for (int c = column; c < column + length; ++c) text.push_back(static_cast<char>(page.at(row, c).code));
  return text;
}

std::string rowText(const Page& page, int row) { return textAt(page, row, 1, 80); }

int attributeOf(const Page& page, int row, int column, int length) {
  const int first = page.at(row, column).attribute;
  for (int c = column; c < column + length; ++c)
    if (page.at(row, c).attribute != first) return -1;
  return first;
}

std::string patternFont() {
  std::string font;
  // Sixteen equal bytes for each code, one for each row of the glyph: 256 times 16 makes 4096.
  for (int c = 0; c < 256; ++c) font.append(16, static_cast<char>(c));
  return font;
}

Journey::Journey() { folder.write("block.fnt", patternFont()); }

}  // namespace tuvonel::testing
