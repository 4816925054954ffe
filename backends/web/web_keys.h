#pragma once
// A browser key press as the PC's BIOS reports the key: the page passes
// KeyboardEvent.code (the key's place), the character it types, if any, and
// the modifiers held.
#include <string>
#include <string_view>

namespace tuvonel::web {

struct KeyPress {
  std::string_view code;   // KeyboardEvent.code: "ArrowUp", "Enter", "KeyA"
  char32_t character = 0;  // KeyboardEvent.key when it is one character, else 0
  bool shift = false, ctrl = false, alt = false;
};

// The BIOS key, or "" when the BIOS has none (a modifier alone, a character
// code page 437 lacks).
std::string biosKeyOf(const KeyPress& press);

}  // namespace tuvonel::web
