#pragma once
// Palette colours as the terminal can show them: exact 24-bit colour, the
// nearest of the 256-colour cube and grey ramp, or the nearest of 16.
#include <cstdint>
#include <string>
#include <string_view>

#include "console/machine/palette.h"

namespace tuvonel::terminal {

// `consolePalette`: the Linux console, whose 16 palette entries the program
// programs itself, so a cell names its attribute colour and not an RGB.
enum class ColourDepth { direct, indexed256, basic16, consolePalette };

// What the environment and the terminal description say about colours.
struct ColourHints {
  std::string_view colorTerm;  // $COLORTERM
  std::string_view term;       // $TERM
  bool rgbFlag = false;        // terminfo RGB or Tc
  int colours = -1;            // terminfo colors, -1 when unknown
};
ColourDepth chooseColourDepth(const ColourHints& hints);

// The nearest entry of the 6x6x6 cube or grey ramp (16-255). Entries 0-15
// are left out: terminals let users change them.
int nearest256(Rgb colour);
// The nearest of the 16 ANSI colours (ANSI order: red is 1, blue is 4),
// taken as the VGA shows them.
int nearest16(Rgb colour);
Rgb ansi16Colour(int index);

// A colour in the form the terminal is told, so equal tokens look equal on
// the terminal. Never 0: that value stands for "not known".
using ColourToken = std::uint32_t;
ColourToken colourToken(Rgb colour, ColourDepth depth);

// Attribute colour 0-15 (BIOS order) on the Linux console.
ColourToken consoleColourToken(int attributeColour);
// The ANSI index that reaches the console's palette entry of an attribute
// colour: red and blue change places.
int ansiOfAttributeColour(int attributeColour);

// The SGR parameters that select the token as foreground or background.
void appendSgrColour(std::string& out, ColourToken token, bool background);

}  // namespace tuvonel::terminal
