#pragma once
// The Linux virtual console as the PC's display. Its driver takes a font of
// 256 8x16 glyphs, the layout of the machine's character generator, and a
// palette of 16 colours: so the program's fonts and themes show on the real
// screen, as they did on the PC, and each code reaches its own glyph.
//
// At start the console's own font and Unicode map are saved; every way out
// puts them back (restoreVtConsole, async-signal-safe, from the saved copy)
// and resets its palette. Only one console is ever taken, so its saved
// state lives in static storage the signal handlers can reach.
#include <memory>
#include <string>
#include <string_view>

#include "backends/terminal/cp437.h"
#include "console/machine/char_generator.h"
#include "console/machine/palette.h"

namespace tuvonel::terminal {

class VtConsole {
 public:
  // The console behind `fd` when `term` ($TERM) names it and the console
  // answers, lets this process change its font (it is the controlling
  // terminal, or the process may configure terminals) and shows text; null
  // elsewhere. Saves the console's font and map.
  static std::unique_ptr<VtConsole> open(int fd, const char* term);

  // What the cells are written as: each code as the console's character for
  // its own glyph.
  static GlyphTable glyphs();

  // The bytes that end the program's screen, `programLeave` with the
  // console's palette reset; valid for the life of the process.
  std::string_view leaveBytes(std::string_view programLeave);

  // Our map on the console. The bytes (UTF-8 output) go to it first.
  std::string take();
  // After a stop the console may hold another font: saved anew, ours loaded
  // again; the bytes put our palette back. Nothing without a stop before.
  std::string resume();

  // The console brought to `glyphs` and `palette`: the font loaded at once
  // when it changed, the bytes for the palette entries that changed.
  std::string update(const CharGenerator& glyphs, const Palette& palette);

 private:
  VtConsole() = default;
  void loadFont(const CharGenerator& glyphs);

  CharGenerator shownGlyphs_;
  Palette shownPalette_;
  bool fontShown_ = false, paletteShown_ = false;
  std::string leave_;
};

// The bytes that set the console's palette entries of the attribute colours
// whose registers differ from `shown` (all of them without it).
std::string consolePaletteBytes(const Palette& palette, const Palette* shown);

// Puts back the console's own font and map when ours are on it; async-signal-
// safe, for every way out. Does nothing when no console was taken.
void restoreVtConsole();

}  // namespace tuvonel::terminal
