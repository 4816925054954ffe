// Key presses and typed text as the BIOS reports them.
#include <gtest/gtest.h>

#include "backends/window/sdl_keys.h"
#include "console/console.h"
#include "test_names.h"

namespace tuvonel::window {
namespace {

using keys::extended;

// Checks how SDL key presses and typed text become the BIOS key strings. Each table row is built
// into an SDL_Keysym and handed to biosKeyOf, which answers with a character, an extended code, or
// an empty string when the press gives no key. Text takes the other path, through keysOfText,
// which turns UTF-8 into code page 437 keys. The two paths must not overlap: a plain letter is
// empty as a press because it also arrives as text, and answering both would type it twice. The
// last test covers the presses the window keeps for itself.
struct KeyCase {
  const char* name;
  SDL_Scancode scancode;
  // The character the layout gives the key, which need not match the scancode: scancode A with
  // symbol 'q' and Ctrl expects 0x11, the 17th letter, not 0x01.
  SDL_Keycode symbol;
  // KMOD flags or'ed together. Left and right variants count alike, but KMOD_MODE beside KMOD_RALT
  // marks AltGr and turns the Alt code off.
  Uint16 mod;
  // Empty means the press itself yields no key, either because the character comes as text or
  // because the BIOS has no code for it.
  std::string expected;
};

class BiosKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(BiosKeys, MapToTheBiosCodes) {
  const KeyCase& c = GetParam();
  // Filled by position in SDL's order: scancode, symbol, modifiers, then the unused field.
  const SDL_Keysym key{c.scancode, c.symbol, c.mod, 0};
  EXPECT_EQ(biosKeyOf(key), c.expected) << c.name;
}

constexpr Uint16 kNone = KMOD_NONE;
// NumLock decides only for the keypad digits and point: keypad 8 is extended(72), the same as Up,
// without it and "8" with it. The separate arrow keys ignore it, as the Down row shows.
constexpr Uint16 kNum = KMOD_NUM;

// Ctrl with a letter gives the letter's place in the alphabet, so Z is 26, or 0x1a. Alt wins when
// both are held: X then expects extended(45), not 0x18. The function keys run from 59 for F1 to 68
// for F10, but F11 and F12 jump to 133 and 134, so one offset cannot serve all twelve. The index
// in the test name keeps names unique, which GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(
    Keys, BiosKeys,
    ::testing::Values(KeyCase{"Return", SDL_SCANCODE_RETURN, SDLK_RETURN, kNone, "\r"},
                      KeyCase{"Esc", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, kNone, "\x1b"},
                      KeyCase{"Backspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, kNone, "\b"},
                      KeyCase{"Tab", SDL_SCANCODE_TAB, SDLK_TAB, kNone, "\t"},
                      KeyCase{"Shift+Tab", SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT, extended(15)},
                      KeyCase{"Up", SDL_SCANCODE_UP, SDLK_UP, kNone, extended(72)},
                      KeyCase{"Down, NumLock on", SDL_SCANCODE_DOWN, SDLK_DOWN, kNum, extended(80)},
                      KeyCase{"Left", SDL_SCANCODE_LEFT, SDLK_LEFT, kNone, extended(75)},
                      KeyCase{"Right", SDL_SCANCODE_RIGHT, SDLK_RIGHT, kNone, extended(77)},
                      KeyCase{"PgUp", SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, kNone, extended(73)},
                      KeyCase{"PgDn", SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, kNone, extended(81)},
                      KeyCase{"Home", SDL_SCANCODE_HOME, SDLK_HOME, kNone, extended(71)},
                      KeyCase{"End", SDL_SCANCODE_END, SDLK_END, kNone, extended(79)},
                      KeyCase{"Ins", SDL_SCANCODE_INSERT, SDLK_INSERT, kNone, extended(82)},
                      KeyCase{"Del", SDL_SCANCODE_DELETE, SDLK_DELETE, kNone, extended(83)},
                      KeyCase{"F1", SDL_SCANCODE_F1, SDLK_F1, kNone, extended(59)},
                      KeyCase{"F10", SDL_SCANCODE_F10, SDLK_F10, kNone, extended(68)},
                      KeyCase{"F11", SDL_SCANCODE_F11, SDLK_F11, kNone, extended(133)},
                      KeyCase{"F12", SDL_SCANCODE_F12, SDLK_F12, kNone, extended(134)},
                      KeyCase{"Shift+F1", SDL_SCANCODE_F1, SDLK_F1, KMOD_RSHIFT, extended(84)},
                      KeyCase{"Alt+F10", SDL_SCANCODE_F10, SDLK_F10, KMOD_LALT, extended(113)},
                      KeyCase{"Ctrl+A", SDL_SCANCODE_A, 'a', KMOD_LCTRL, "\x01"},
                      KeyCase{"Ctrl+Shift+Z", SDL_SCANCODE_Z, 'z', KMOD_RCTRL | KMOD_LSHIFT, "\x1a"},
                      KeyCase{"Ctrl+C", SDL_SCANCODE_C, 'c', KMOD_LCTRL, "\x03"},
                      // Letters with Ctrl or Alt follow the layout's letter, not the key's place.
                      KeyCase{"Ctrl+Q on a French layout's A key", SDL_SCANCODE_A, 'q', KMOD_LCTRL, "\x11"},
                      KeyCase{"Alt+Q", SDL_SCANCODE_Q, 'q', KMOD_LALT, extended(16)},
                      KeyCase{"Alt+P", SDL_SCANCODE_P, 'p', KMOD_LALT, extended(25)},
                      KeyCase{"Alt+A", SDL_SCANCODE_A, 'a', KMOD_RALT, extended(30)},
                      KeyCase{"Alt+L", SDL_SCANCODE_L, 'l', KMOD_LALT, extended(38)},
                      KeyCase{"Alt+Z", SDL_SCANCODE_Z, 'z', KMOD_LALT, extended(44)},
                      KeyCase{"Alt+M", SDL_SCANCODE_M, 'm', KMOD_LALT, extended(50)},
                      KeyCase{"Alt over Ctrl", SDL_SCANCODE_X, 'x', KMOD_LALT | KMOD_LCTRL, extended(45)},
                      KeyCase{"Alt+1", SDL_SCANCODE_1, '1', KMOD_LALT, extended(120)},
                      KeyCase{"Alt+0", SDL_SCANCODE_0, '0', KMOD_LALT, extended(129)},
                      KeyCase{"Alt+Return", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT, extended(28)},
                      KeyCase{"Ctrl+Left", SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_LCTRL, extended(115)},
                      // Plain and shifted characters come as text, not as key presses.
                      KeyCase{"a", SDL_SCANCODE_A, 'a', kNone, ""},
                      KeyCase{"Shift+A", SDL_SCANCODE_A, 'a', KMOD_LSHIFT, ""},
                      KeyCase{"AltGr+Q (the mode key types text)", SDL_SCANCODE_Q, 'q', KMOD_RALT | KMOD_MODE, ""},
                      KeyCase{"keypad 8, NumLock off", SDL_SCANCODE_KP_8, SDLK_KP_8, kNone, extended(72)},
                      KeyCase{"keypad 3, NumLock off", SDL_SCANCODE_KP_3, SDLK_KP_3, kNone, extended(81)},
                      KeyCase{"keypad 0, NumLock off", SDL_SCANCODE_KP_0, SDLK_KP_0, kNone, extended(82)},
                      KeyCase{"keypad ., NumLock off", SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, kNone, extended(83)},
                      KeyCase{"keypad 5, NumLock off", SDL_SCANCODE_KP_5, SDLK_KP_5, kNone, ""},
                      KeyCase{"keypad 8, NumLock on", SDL_SCANCODE_KP_8, SDLK_KP_8, kNum, "8"},
                      KeyCase{"keypad 0, NumLock on", SDL_SCANCODE_KP_0, SDLK_KP_0, kNum, "0"},
                      KeyCase{"keypad Enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, kNum, "\r"},
                      KeyCase{"keypad +", SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS, kNone, "+"},
                      KeyCase{"a key the BIOS lacks", SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN, kNone, ""}),
    [](const auto& info) { return testing::caseName(info.param.name, info.index); });

// Characters are converted one by one, so one the code page lacks drops out alone and its
// neighbours stay: x, emoji, y gives x and y.
TEST(TypedText, BecomesCodePage437KeysLeavingOutWhatItLacks) {
  struct Case {
    const char* utf8;
    // One string for each key, so "Ab~" must come back as three keys and not as one string of
    // three characters.
    std::vector<std::string> keys;
  };
  // The last text is split into two literals because a hex escape takes every hex digit after it:
  // joined up, \xFF would swallow the 'a'. Its final \xC3 opens a two-byte sequence that the end
  // of the text cuts short, and it must be dropped without losing the 'a' before it.
  const Case cases[] = {
      {"a", {"a"}},
      {"Ab~", {"A", "b", "~"}},
      {"\xC3\xA9", {"\x82"}},              // é
      {"\xC2\xA3", {"\x9C"}},              // £
      {"\xE2\x96\x88", {"\xDB"}},          // full block
      {"\xE2\x95\x94", {"\xC9"}},          // double corner
      {"\xC2\xA0", {"\xFF"}},              // no-break space, the last code
      {"\xCE\xB2", {"\xE1"}},              // Greek beta for the sharp s
      {"\xE2\x82\xAC", {}},                // the euro sign: not in the code page
      {"x\xF0\x9F\x98\x80y", {"x", "y"}},  // an emoji between
      {"\xFF"
       "a\xC3",
       {"a"}},  // malformed bytes and a cut-off sequence
  };
  for (const Case& c : cases) EXPECT_EQ(keysOfText(c.utf8), c.keys) << c.utf8;
}

// biosKeyOf still gives Alt+Return the code extended(28), so the two functions both claim that
// press. A caller that wants the window to act on it has to ask isFullscreenToggle as well. Print
// Screen has no such clash, since its BIOS key is empty.
TEST(WindowKeys, AltEnterAndPrintScreenAreTheWindowsOwn) {
  EXPECT_TRUE(isFullscreenToggle(SDL_Keysym{SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT, 0}));
  EXPECT_TRUE(isFullscreenToggle(SDL_Keysym{SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_RALT, 0}));
  EXPECT_FALSE(isFullscreenToggle(SDL_Keysym{SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_NONE, 0}));
  EXPECT_TRUE(isPrintScreen(SDL_Keysym{SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN, KMOD_NONE, 0}));
}

}  // namespace
}  // namespace tuvonel::window
