#pragma once
// The keys as the BIOS reports them: the scan codes of the extended keys
// with and without Shift, Ctrl or Alt, and of the Alt combinations.
#include <cstdint>
#include <string>

namespace tuvonel::terminal {

enum class NamedKey : std::uint8_t {
  none, up, down, left, right, home, end, pageUp, pageDown, insert, del,
  f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, backTab
};

// Held modifiers, as the BIOS weighs them: Alt over Ctrl over Shift.
enum class Modifier : std::uint8_t { none, shift, ctrl, alt };

// xterm's modifier parameter: 1 + Shift 1, Alt 2, Ctrl 4, Meta 8.
Modifier modifierFromXterm(int parameter);
Modifier strongerOf(Modifier a, Modifier b);

// The BIOS key, or "" when the BIOS has none for this combination.
std::string biosKey(NamedKey key, Modifier modifier);
// Alt with a typed character (letters, digits, - = and a few more), or "".
std::string altKeyOf(std::uint8_t character);

}  // namespace tuvonel::terminal
