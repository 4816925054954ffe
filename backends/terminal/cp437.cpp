#include "backends/terminal/cp437.h"

#include "console/machine/code_page_437.h"

namespace tuvonel::terminal {
namespace {

// One printable ASCII character per code: the base letter of an accented
// one, lines and corners for the box drawing, '#' for the solid blocks.
constexpr char kAsciiLow[] = " oo****o#o#o+dd*><|!PS-|^v><L-^v";
constexpr char kAsciiHigh[] =
    "CueaaaaceeeiiiAA"
    "EaAooouuyOUcLYPf"
    "aiounNao?--//!<>"
    ".:#|++++++|+++++"
    "++++-++++++++=++"
    "+++++++++++#####"
    "aBGpSsutOOOd8oen"
    "=+><()/~o..vn2# ";
static_assert(sizeof kAsciiLow == 33 && sizeof kAsciiHigh == 129);

}  // namespace

char32_t cp437ToPrintableUnicode(std::uint8_t code) {
  // Code 0 is U+0000 and 255 the no-break space: both show blank, and a plain
  // space does so on every terminal.
  if (code == 0 || code == 255) return U' ';
  return codePage437Unicode(code);
}

char cp437AsciiLookAlike(std::uint8_t code) {
  if (code < 32) return kAsciiLow[code];
  if (code == 127) return '^';
  if (code < 128) return static_cast<char>(code);
  return kAsciiHigh[code - 128];
}

GlyphTable glyphTableFor(bool utf8) {
  GlyphTable table;
  for (int code = 0; code < 256; ++code) {
    const auto c = static_cast<std::uint8_t>(code);
    table.text[c] = utf8 ? utf8Of(cp437ToPrintableUnicode(c)) : std::string(1, cp437AsciiLookAlike(c));
  }
  return table;
}

}  // namespace tuvonel::terminal
