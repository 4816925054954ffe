#pragma once
// Code page 437 as the font converter looks it up: every code, 0..255, with
// the characters a source font may keep its glyph under. The table itself is
// the machine's (console/machine/code_page_437.h).
#include <span>

namespace tuvonel::fontconv {

// Exactly the character code `code` shows, no look-alike: U+0000 for code 0,
// which is blank. Codes outside 0..255 throw std::out_of_range.
char32_t cp437ToExactUnicode(int code);

// The characters a source font may hold the glyph for `code` under, best
// first: the exact character, then look-alikes that fonts commonly use instead
// (U+25B6 for the right-pointing pointer, U+03BC for the micro sign, ...).
std::span<const char32_t> cp437Candidates(int code);

}  // namespace tuvonel::fontconv
