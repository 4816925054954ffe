#pragma once
// Code page 437, the machine's character set: the character each code shows
// on the screen, and the way back from a character to its code.
#include <cstdint>
#include <string>

namespace tuvonel {

// The character the display adapter draws for `code`. Codes 1-31 and 127 are
// their graphic forms (smileys, card suits, arrows, the house), not control
// characters; code 0 is U+0000, which draws blank, and 255 the no-break space.
char32_t codePage437Unicode(std::uint8_t code);

// The code that shows `character`, or -1 when code page 437 has none. Only
// printable codes (32-126 and 128-255) count: the graphic forms of the
// control codes do not turn back into control characters.
int codePage437CodeOf(char32_t character);

// As codePage437CodeOf, also taking the characters keyboards type for some of
// the code page's letters: Greek beta for the sharp s, Greek mu for the micro
// sign.
int codePage437CodeOrLookAlikeOf(char32_t character);

// `character` in UTF-8, as text outside the machine carries it.
std::string utf8Of(char32_t character);

}  // namespace tuvonel
