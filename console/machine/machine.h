#pragma once
// The emulated PC as the program sees it: text pages, print state, palette,
// character generator, keyboard buffer, mouse driver, frame clock and the file slot. It
// knows nothing of terminals or windows; a Host presents it and feeds it keys.
#include <array>
#include <cstdint>

#include "console/machine/cell.h"
#include "console/machine/char_generator.h"
#include "console/machine/file_slot.h"
#include "console/machine/frame_clock.h"
#include "console/machine/keyboard_queue.h"
#include "console/machine/palette.h"
#include "console/machine/pointer_driver.h"
#include "console/machine/print_state.h"

namespace tuvonel {

// Video modes as the BIOS numbers them; only the two text modes matter here.
inline constexpr int kTextModeNoBurst = 2;  // what the program sets
inline constexpr int kTextModeColour = 3;   // the command line's usual mode

struct Machine {
  std::array<Page, kPageCount> pages{};
  PrintState print;
  Palette palette;
  CharGenerator glyphs;
  KeyboardQueue keyboard;
  PointerDriver pointer;
  FrameClock frames;
  FileSlot file;

  int videoMode = kTextModeColour;
  int modeAtStart = kTextModeColour;  // recorded before the program runs
  std::uint64_t bells = 0;            // bell codes printed so far

  Page& screen() { return pages[0]; }
  const Page& screen() const { return pages[0]; }

  // A full mode set: blank page 0 in light grey on black, defaults for the
  // palette and the character set, print area rows 1-24 at (1, 1).
  void setMode(int mode) {
    videoMode = mode;
    pages[0] = Page{};
    palette.reset();
    glyphs.reset();
    print = PrintState{};
  }
};

}  // namespace tuvonel
