#pragma once
// Turns each new set of shown cells into the bytes that bring the terminal
// from what it shows to those cells: only the cells that changed, with cursor moves and
// colour changes only where needed, and the terminal's own scrolling where
// rows moved. It keeps a model of the terminal (cells, pen, cursor, scroll
// region) and of several ways to get there writes the shortest.
#include <string>

#include "backends/terminal/colour.h"
#include "backends/terminal/cp437.h"
#include "backends/terminal/screen_placement.h"
#include "backends/terminal/shown_cells.h"

namespace tuvonel::terminal {

class CellWriter {
 public:
  // With `backColourErase` the terminal erases in the current background
  // colour (terminfo's bce), so a whole screen is blanked in one erase.
  CellWriter(ColourDepth depth, bool utf8, bool backColourErase = false);

  // The bytes for the shown rows of `next`, one synchronized update; empty
  // when the terminal already shows them.
  std::string update(const ShownCells& next);

  // A terminal of another size: the next update clears it and paints the
  // screen where `placement` puts it.
  void place(const ScreenPlacement& placement) {
    placement_ = placement;
    forget();
  }

  // The terminal's content can no longer be trusted (a resize, a return
  // from a stop): the next update clears it and paints every cell.
  void forget() { clearFirst_ = true; }

  ColourDepth depth() const { return depth_; }

  // What each code is written as from now on, in place of the table the
  // locale chose (the Linux console's direct-to-font characters).
  void useGlyphs(const GlyphTable& glyphs) {
    glyphs_ = glyphs;
    forget();
  }

  // What the terminal is known to show and do, as the writer tracks it.
  struct Pen {
    ColourToken foreground = 0, background = 0;
    bool blink = false;
    bool known = false;
    bool sameAs(const Pen& other) const {
      return known && other.known && foreground == other.foreground && background == other.background &&
             blink == other.blink;
    }
  };
  struct Model {
    ShownCells cells{};  // all unknown
    Pen pen;
    // In the screen's rows and columns. 0: unknown (column 0 also after the
    // last column, with its pending wrap, and wherever outside the screen).
    int row = 0, column = 0;
    // The scroll region in the screen's rows: it may reach beyond the screen.
    bool regionKnown = false;
    int top = 0, bottom = 0;
  };

 private:
  ColourDepth depth_;
  GlyphTable glyphs_;
  ScreenPlacement placement_;
  Model model_;
  bool clearFirst_ = true;
  bool backColourErase_;
};

}  // namespace tuvonel::terminal
