#pragma once
// Code page 437 as the adapter draws it: every code, 0..255, to the Unicode
// character its glyph shows. Codes 1..31 and 127 are the graphic forms
// (smileys, card suits, arrows, the house), not control characters.
#include <span>

namespace fontconv {

// The character code `code` shows; U+0000 for code 0, which is blank.
char32_t cp437ToUnicode(int code);

// The characters a source font may hold the glyph for `code` under, best
// first: the exact character, then look-alikes that fonts commonly use instead
// (U+25B6 for the right-pointing pointer, U+03BC for the micro sign, ...).
std::span<const char32_t> cp437Candidates(int code);

}  // namespace fontconv
