/*
 * Turns a colour into a token in two steps: reduce it to what the depth can show, by squared
 * distance in RGB, then pack it with a kind in the top byte and the value in the low 24 bits.
 * appendSgrColour later reads only the token, so the kind alone tells it which escape form to
 * write. The nearest-colour functions keep the lower index on a tie.
 */
#include "backends/terminal/colour.h"

#include <array>

namespace tuvonel::terminal {
namespace {

// Kinds start at 1 so that no token is 0, even for black: direct black is 0x01000000.
constexpr std::uint32_t kDirect = 1u << 24, kIndexed = 2u << 24, kBasic = 3u << 24, kConsole = 4u << 24;
constexpr std::array<int, 6> kCubeLevels = {0, 95, 135, 175, 215, 255};

int squared(int v) { return v * v; }
int distance(Rgb a, int r, int g, int b) { return squared(a.red - r) + squared(a.green - g) + squared(a.blue - b); }

int nearestCubeStep(int value) {
  int best = 0;
  // Strictly less, so 115, which lies 20 from both 95 and 135, stays at 95.
  for (int i = 1; i < 6; ++i)
    if (squared(kCubeLevels[i] - value) < squared(kCubeLevels[best] - value)) best = i;
  return best;
}

}  // namespace

ColourDepth chooseColourDepth(const ColourHints& hints) {
  if (hints.colorTerm == "truecolor" || hints.colorTerm == "24bit" || hints.rgbFlag) return ColourDepth::direct;
  if (hints.colours >= 256) return ColourDepth::indexed256;
  // The name counts only when terminfo gave no number: a stated 8 colours gives basic16 even if
  // the name has 256color in it.
  if (hints.colours < 0 && hints.term.find("256color") != std::string_view::npos) return ColourDepth::indexed256;
  return ColourDepth::basic16;
}

int nearest256(Rgb c) {
  // The cube is separable: the nearest step per channel is the nearest entry.
  const int r = nearestCubeStep(c.red), g = nearestCubeStep(c.green), b = nearestCubeStep(c.blue);
  const int cubeIndex = 16 + 36 * r + 6 * g + b;
  const int cubeDistance = distance(c, kCubeLevels[r], kCubeLevels[g], kCubeLevels[b]);
  // The nearest grey to a colour is the grey nearest its mean.
  const int mean = (c.red + c.green + c.blue) / 3;
  // Adding 5 before dividing rounds to the nearest step: mean 100 gives 97 / 10 = 9, grey 98. Mean
  // 255 gives 25, which the clamp brings to the last grey, 238.
  int step = (mean - 8 + 5) / 10;
  step = step < 0 ? 0 : step > 23 ? 23 : step;
  const int grey = 8 + 10 * step;
  // A tie goes to the cube, so pure black is 16 and white 231. Grey 128 is 7 off per channel in
  // the cube but exact in the ramp, so it becomes 244.
  return distance(c, grey, grey, grey) < cubeDistance ? 232 + step : cubeIndex;
}

Rgb ansi16Colour(int index) {
  // ANSI order is red, green, blue in bits 0-2, the BIOS order blue, green, red.
  const bool bright = index >= 8;
  const auto level = [&](int bit) -> std::uint8_t {
    if (!(index & bit)) return bright ? 0x55 : 0;
    return bright ? 0xFF : 0xAA;
  };
  Rgb rgb{level(1), level(2), level(4)};
  if (index == 3) rgb.green = 0x55;  // the VGA's brown
  return rgb;
}

int nearest16(Rgb c) {
  int best = 0;
  for (int i = 1; i < 16; ++i) {
    const Rgb a = ansi16Colour(i), b = ansi16Colour(best);
    if (distance(c, a.red, a.green, a.blue) < distance(c, b.red, b.green, b.blue)) best = i;
  }
  return best;
}

ColourToken colourToken(Rgb c, ColourDepth depth) {
  switch (depth) {
    case ColourDepth::direct: return kDirect | (std::uint32_t{c.red} << 16) | (std::uint32_t{c.green} << 8) | c.blue;
    case ColourDepth::indexed256: return kIndexed | static_cast<std::uint32_t>(nearest256(c));
    case ColourDepth::basic16: return kBasic | static_cast<std::uint32_t>(nearest16(c));
    case ColourDepth::consolePalette: return kBasic | static_cast<std::uint32_t>(nearest16(c));  // not by colour
  }
  return 0;
}

ColourToken consoleColourToken(int attributeColour) {
  return kConsole | static_cast<std::uint32_t>(attributeColour & 15);
}

// Bits 0 and 2 change places, green and intensity stay: 6 (brown) becomes 3, 12 becomes 9.
int ansiOfAttributeColour(int c) { return (c & 8) | ((c & 1) << 2) | (c & 2) | ((c & 4) >> 2); }

void appendSgrColour(std::string& out, ColourToken token, bool background) {
  const std::uint32_t kind = token & 0xFF000000u, value = token & 0xFFFFFFu;
  if (kind == kConsole) {
    // The console takes 90-97 as bold plus 30-37, and bold stays for the
    // next colour: the intensity is always said.
    const int ansi = ansiOfAttributeColour(static_cast<int>(value));
    if (background) {
      // The intensity bit is dropped here: colour 12 is written 1;31 as foreground but 41 as
      // background.
      out += std::to_string(40 + (ansi & 7));
    } else {
      out += ansi & 8 ? "1;" : "22;";
      out += std::to_string(30 + (ansi & 7));
    }
  } else if (kind == kDirect) {
    out += background ? "48;2;" : "38;2;";
    out += std::to_string(value >> 16);
    out += ';';
    out += std::to_string((value >> 8) & 0xFF);
    out += ';';
    out += std::to_string(value & 0xFF);
  } else if (kind == kIndexed) {
    out += background ? "48;5;" : "38;5;";
    out += std::to_string(value);
  } else {
    // Values 8-15 have their own base, so 9 is 91 as foreground and 101 as background.
    const int base = value < 8 ? (background ? 40 : 30) : (background ? 100 : 90);
    out += std::to_string(base + static_cast<int>(value & 7));
  }
}

}  // namespace tuvonel::terminal
