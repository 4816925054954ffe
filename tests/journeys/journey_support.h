#pragma once
// What journey tests share: a scratch library folder to run in, and ways to
// read the emulated screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "backends/headless/headless_host.h"
#include "console/machine/machine.h"
#include "scratch_folder.h"

namespace tuvonel::testing {

// The characters of `length` cells from (row, column) of a page.
std::string textAt(const Page& page, int row, int column, int length);
// The whole row, 80 characters.
std::string rowText(const Page& page, int row);
// The attribute every cell of the run has, or -1 when they differ.
int attributeOf(const Page& page, int row, int column, int length);

// A journey step: keeps the screen as the program shows it while waiting
// for a key, then types `keys`.
HeadlessHost::ScriptStep look(Page& into, std::vector<std::string> keys = {});
// A step that only types.
HeadlessHost::ScriptStep press(std::vector<std::string> keys);

// Pointer actions a step performs, as a display feeds the mouse driver.
using PointerAction = std::function<void(PointerDriver&)>;
using Button = PointerEvent::Button;
PointerAction clickAt(int row, int column, Button button = Button::left);
// Press on one cell, move through the cells between, release on the last.
PointerAction dragDown(int column, int fromRow, int toRow);
PointerAction wheelAt(int row, int column, int steps);
// A step that keeps the screen, then does `actions`.
HeadlessHost::ScriptStep lookThenPoint(Page& into, std::vector<PointerAction> actions);
HeadlessHost::ScriptStep point(std::vector<PointerAction> actions);

// Attribute bytes of the colour roles.
inline constexpr int kFrameAttr = 8 | (7 << 4);
inline constexpr int kHiliteAttr = 13 | (5 << 4);

// A complete 4096-byte font whose glyph c is filled with the byte c.
std::string patternFont();

// The journey's fixture: a scratch folder with a start font, a machine and a
// scripted host.
class Journey : public ::testing::Test {
 protected:
  Journey();
  int run() { return runJourney(machine, host); }
  ScratchFolder folder;
  Machine machine;
  HeadlessHost host;
};

}  // namespace tuvonel::testing
