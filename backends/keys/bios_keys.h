#pragma once
// The keys of the PC keyboard as the BIOS reports them, for every display:
// one character for an ordinary key (Return 13, Esc 27), byte 0 and the
// scan code for an extended key (Up 0 72, Alt+X 0 45). A display maps only
// its own key names onto PcKey and Modifier; what the BIOS makes of them is
// here, once.
#include <cstdint>
#include <string>

namespace tuvonel::keys {

// Every key that has a name rather than a character. backTab is what
// terminals send for Shift with Tab.
// clang-format off
enum class PcKey : std::uint8_t {
  up, down, left, right, home, end, pageUp, pageDown, insert, del,
  f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12,
  enter, keypadEnter, escape, backspace, tab, backTab
};
// clang-format on
inline constexpr int kPcKeyCount = static_cast<int>(PcKey::backTab) + 1;

// Held modifiers, in the BIOS's order of weight: Alt over Ctrl over Shift.
enum class Modifier : std::uint8_t { none, shift, ctrl, alt };
Modifier strongerOf(Modifier a, Modifier b);

// The key f1 + n, for n 0 to 11.
PcKey functionKey(int n);

// The BIOS key, or "" when the BIOS has none for this combination.
std::string biosKey(PcKey key, Modifier modifier);
// Alt with a typed character (letters either case, digits, the punctuation
// keys, Backspace, Tab, Return), or "".
std::string altKeyOf(char character);
// Ctrl with a character key: letters give codes 1-26, a few punctuation keys
// the other control codes, Ctrl+2 the NUL key; "" where the BIOS has none.
std::string ctrlKeyOf(char character);

}  // namespace tuvonel::keys
