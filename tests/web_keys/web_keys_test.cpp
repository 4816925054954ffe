// Browser key presses (KeyboardEvent.code, the character typed, modifiers)
// as the BIOS reports them. The mapping is plain C++, tested natively.
#include <gtest/gtest.h>

#include "backends/web/web_keys.h"
#include "console/console.h"
#include "test_names.h"

namespace tuvonel::web {
namespace {

using keys::extended;

// One key press as the browser reports it, and the bytes it must give. A character of 0 stands for
// keys that type nothing, such as the arrows, so those rows rest on the code and modifiers alone.
struct KeyCase {
  const char* name;
  const char* code;
  char32_t character;
  bool shift, ctrl, alt;
  // Empty where the press must give no key at all, as for Shift alone or a character outside code
  // page 437.
  std::string expected;
};

class WebKeys : public ::testing::TestWithParam<KeyCase> {};

// The row's own words go into the failure message because the test's name has lost their spaces
// and signs.
TEST_P(WebKeys, MapToTheBiosCodes) {
  const KeyCase& c = GetParam();
  KeyPress press;
  press.code = c.code;
  press.character = c.character;
  press.shift = c.shift;
  press.ctrl = c.ctrl;
  press.alt = c.alt;
  EXPECT_EQ(biosKeyOf(press), c.expected) << c.name;
}

// Rows come in pairs that differ in one thing: Shift changes Tab and F1 but leaves Down at 80.
// Semicolon with é gives the byte 0x82, so the typed character counts there and not the key's
// place, while Alt+X gives extended 45 although it carries an 'x'. The index ends each name, so
// Shift+Tab becomes ShiftTab_5 and rows with like words stay apart.
INSTANTIATE_TEST_SUITE_P(
    Keys, WebKeys,
    ::testing::Values(KeyCase{"Return", "Enter", 0, false, false, false, "\r"},
                      KeyCase{"keypad Enter", "NumpadEnter", 0, false, false, false, "\r"},
                      KeyCase{"Esc", "Escape", 0, false, false, false, "\x1b"},
                      KeyCase{"Backspace", "Backspace", 0, false, false, false, "\b"},
                      KeyCase{"Tab", "Tab", 0, false, false, false, "\t"},
                      KeyCase{"Shift+Tab", "Tab", 0, true, false, false, extended(15)},
                      KeyCase{"Up", "ArrowUp", 0, false, false, false, extended(72)},
                      KeyCase{"Down", "ArrowDown", 0, false, false, false, extended(80)},
                      KeyCase{"Shift+Down", "ArrowDown", 0, true, false, false, extended(80)},
                      KeyCase{"Ctrl+Left", "ArrowLeft", 0, false, true, false, extended(115)},
                      KeyCase{"PgUp", "PageUp", 0, false, false, false, extended(73)},
                      KeyCase{"PgDn", "PageDown", 0, false, false, false, extended(81)},
                      KeyCase{"F1", "F1", 0, false, false, false, extended(59)},
                      KeyCase{"Shift+F1", "F1", 0, true, false, false, extended(84)},
                      KeyCase{"F12", "F12", 0, false, false, false, extended(134)},
                      KeyCase{"a letter", "KeyA", 'a', false, false, false, "a"},
                      KeyCase{"a capital", "KeyA", 'A', true, false, false, "A"},
                      KeyCase{"Ctrl+A", "KeyA", 'a', false, true, false, "\x01"},
                      KeyCase{"Alt+X", "KeyX", 'x', false, false, true, extended(45)},
                      KeyCase{"a letter of code page 437", "Semicolon", U'\u00e9', false, false, false, "\x82"},
                      KeyCase{"a character code page 437 lacks", "KeyA", U'\u0101', false, false, false, ""},
                      KeyCase{"Shift alone", "ShiftLeft", 0, true, false, false, ""},
                      KeyCase{"the keypad's 8 with NumLock on", "Numpad8", '8', false, false, false, "8"}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return testing::caseName(info.param.name, info.index); });

}  // namespace
}  // namespace tuvonel::web
