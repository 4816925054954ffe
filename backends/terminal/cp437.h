#pragma once
// Code page 437 as a terminal shows it: every code as one printable Unicode
// character (the graphic forms for the control codes), with plain ASCII
// stand-ins for terminals that cannot show UTF-8.
#include <array>
#include <cstdint>
#include <string>

namespace tuvonel::terminal {

// The character the display adapter draws for `code`, always a printable
// one: 0 and 255, which show blank, as a plain space.
char32_t cp437ToPrintableUnicode(std::uint8_t code);

// A printable ASCII character (0x20-0x7E) that looks like what `code` shows.
char cp437AsciiLookAlike(std::uint8_t code);

// What is written to the terminal for each code: UTF-8, or ASCII look-alikes.
struct GlyphTable {
  std::array<std::string, 256> text;
};
GlyphTable glyphTableFor(bool utf8);

}  // namespace tuvonel::terminal
