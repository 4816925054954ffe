// Palette colours to what the terminal can show.
#include "backends/terminal/colour.h"

#include <gtest/gtest.h>

namespace tuvonel::terminal {
namespace {

TEST(ColourDepth, ChosenFromTheEnvironmentAndTerminfo) {
  struct Case {
    ColourHints hints;
    ColourDepth depth;
  };
  // The hints are the COLORTERM value, the terminal's name, whether terminfo has direct colour,
  // and its colour count, with -1 for no entry. A COLORTERM of truecolor or 24bit wins even over a
  // count of 8, while "yes" does not count. The name's 256color decides only when the count is
  // missing.
  const Case cases[] = {
      {{"truecolor", "xterm", false, 8}, ColourDepth::direct},
      {{"24bit", "", false, -1}, ColourDepth::direct},
      {{"", "tmux-256color", true, 256}, ColourDepth::direct},  // terminfo RGB or Tc
      {{"", "xterm-256color", false, 256}, ColourDepth::indexed256},
      {{"", "xterm-256color", false, -1}, ColourDepth::indexed256},  // no terminfo entry
      {{"", "xterm-256color", false, 8}, ColourDepth::basic16},      // terminfo knows better
      {{"yes", "linux", false, 8}, ColourDepth::basic16},
      {{"", "", false, -1}, ColourDepth::basic16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.hints.colorTerm) + "/" + std::string(c.hints.term));
    EXPECT_EQ(chooseColourDepth(c.hints), c.depth);
  }
}

// The default palette in 16 colours is the ANSI colour with red and blue
// swapped: the BIOS counts blue, green, red; ANSI red, green, blue.
TEST(Colour, DefaultPaletteMapsToTheAnsiColoursWithRedAndBlueSwapped) {
  const Palette palette;
  for (int attribute = 0; attribute < 16; ++attribute) {
    // Bits 0 and 2 change places while green (2) and bright (8) stay: attribute 1 becomes 4, and
    // 12 becomes 9.
    const int ansi = (attribute & 8) | ((attribute & 1) << 2) | (attribute & 2) | ((attribute & 4) >> 2);
    EXPECT_EQ(nearest16(palette.colourOf(attribute)), ansi) << attribute;
    // The way back must give exactly the same colour, so the two mappings cannot drift apart.
    EXPECT_EQ(ansi16Colour(ansi), palette.colourOf(attribute)) << attribute;
  }
}

TEST(Colour, NearestOf256TakesTheCubeOrTheGreyRamp) {
  struct Case {
    Rgb colour;
    int index;
  };
  // The cube starts at 16 with levels 0, 95, 135, 175, 215 and 255, and the greys from 232 are 8,
  // 18 and so on up to 238. For {0xAA, 0x55, 0} the levels are 3, 1 and 0, so 16 + 3*36 + 1*6 =
  // 130. Black and white are exact only in the cube.
  const Case cases[] = {
      {{0, 0, 0}, 16},          {{255, 255, 255}, 231},    {{0xAA, 0, 0}, 124},        // 175 is nearest 170
      {{0x55, 0x55, 0xFF}, 63}, {{0x55, 0x55, 0x55}, 240}, {{0xAA, 0xAA, 0xAA}, 248},  // greys 88 and 168
      {{0xAA, 0x55, 0}, 130},
  };
  for (const Case& c : cases)
    EXPECT_EQ(nearest256(c.colour), c.index)
        << int(c.colour.red) << "," << int(c.colour.green) << "," << int(c.colour.blue);
}

TEST(Colour, SgrParametersForEachDepth) {
  struct Case {
    ColourDepth depth;
    Rgb colour;
    bool background;
    std::string sgr;
  };
  // In 16 colours the base is 30, or 90 when bright, and a background adds 10: bright yellow is 90
  // + 3 = 93, dark grey behind text 100.
  const Case cases[] = {
      {ColourDepth::direct, {170, 85, 0}, false, "38;2;170;85;0"},
      {ColourDepth::direct, {0, 0, 170}, true, "48;2;0;0;170"},
      {ColourDepth::indexed256, {0xAA, 0x55, 0}, false, "38;5;130"},
      {ColourDepth::indexed256, {0, 0, 0}, true, "48;5;16"},
      {ColourDepth::basic16, {0, 0, 0xAA}, false, "34"},
      {ColourDepth::basic16, {0xFF, 0xFF, 0x55}, false, "93"},
      {ColourDepth::basic16, {0, 0xAA, 0xAA}, true, "46"},
      {ColourDepth::basic16, {0x55, 0x55, 0x55}, true, "100"},
  };
  for (const Case& c : cases) {
    std::string sgr;
    // Only the parameters are appended, without the introducer or the final m.
    appendSgrColour(sgr, colourToken(c.colour, c.depth), c.background);
    EXPECT_EQ(sgr, c.sgr);
  }
}

}  // namespace
}  // namespace tuvonel::terminal
