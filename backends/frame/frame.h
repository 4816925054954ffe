#pragma once
// The one copy of what the displays show: page 0 with the overlays drawn
// over it, the palette, the character generator (and how often it
// changed), the blink phase, and the 720x400 picture of it all. Each frame
// it takes from the machine it reports once what changed: the run of rows
// that moved (found on the page alone, so the pointer's cursor or any
// other overlay never breaks a scroll in two) and the cells that differ,
// with and without that move. The picture is kept by drawing only those
// rows (after moving the moved ones), and the displays encode, scale or
// write only what the report names.
//
// A display keeps what is its own alone: a terminal's model of its cells,
// the images a terminal holds, the window's scaled surface.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "backends/damage/changed_rows.h"
#include "backends/frame/moved_rows.h"
#include "backends/frame/overlay.h"
#include "backends/pixels/blink.h"
#include "backends/pixels/picture.h"
#include "console/machine/frame_clock.h"
#include "console/machine/machine.h"

namespace tuvonel::frame {

// A run of rows that changed (0-based cell rows) and the columns that
// changed among them (0-based, inclusive).
struct Damage {
  damage::RowRun rows;
  int firstColumn = 0, lastColumn = kColumns - 1;
  friend bool operator==(const Damage&, const Damage&) = default;
};

struct FrameChange {
  std::optional<RowMove> moved;
  // What differs from the last frame once `moved` is applied to it (rows
  // the move brings in count as changed), for a display that moves the rows
  // itself (a terminal's scroll); and what differs in place, for one that
  // draws them anew (a scaled picture).
  std::vector<Damage> afterMove, inPlace;
  // The first frame, a new palette or new glyphs: with the picture kept,
  // the rows whose pixels changed; without it, every row.
  bool whole = false;
  bool empty() const { return inPlace.empty() && afterMove.empty(); }
};

struct FrameOptions {
  // The mouse driver's cursor drawn over the screen; a text terminal shows
  // its own pointer instead.
  bool pointerCursor = true;
  // The picture kept, blinking drawn into it and moved rows found; a text
  // terminal lets the terminal blink its cells and finds its own scrolls.
  bool picture = true;
};

class Frame {
 public:
  explicit Frame(FrameOptions options = {})
      : options_(options), picture_(options.picture ? std::make_unique<pixels::Picture>() : nullptr) {}

  // Takes the machine's screen as shown at `now`. Back in the mode it
  // started in after showing the program, the machine shows the command
  // line's screen, which the way out brings back by itself: nothing is
  // taken or drawn then.
  const FrameChange& update(const Machine& machine, TimePoint now);
  // Only time passed: the blink phase at `now`, when it turned with a
  // blinking cell on the screen.
  const FrameChange& turnBlink(TimePoint now);
  // What differs from the frame before the last one once `move` (the one
  // reported, or a part of it a display can make) is applied to it.
  std::vector<Damage> changedAfter(const RowMove& move) const;
  // When a blinking cell next changes, if one is on the screen.
  std::optional<TimePoint> nextChange(TimePoint now) const;

  // A host's own cells over the screen, from the next update (or
  // turnBlink) on; an empty list takes the layer away. The pointer's layer
  // follows the mouse driver by itself.
  void setOverlay(OverlayLayer layer, OverlayCells cells);
  // The overlays set since the last frame shown now, over the same page:
  // for a host that marks the screen between the machine's frames.
  const FrameChange& showOverlays();

  bool empty() const { return !known_; }
  // The page as the machine holds it, and as shown with the overlays.
  const Page& page() const { return page_; }
  const Page& shown() const { return shown_; }
  // As shown but for the pointer's cursor: the text a reader sees, the
  // host's box and marks with it, and where a short display finds row 25.
  const Page& textShown() const { return text_; }
  const Palette& palette() const { return palette_; }
  const CharGenerator& glyphs() const { return glyphs_; }
  // The shown screen drawn, kept up to date with every change reported;
  // only with the picture kept (FrameOptions::picture).
  const pixels::Picture& picture() const { return *picture_; }

 private:
  void takeOverlays(const Machine& machine);
  // The page with the overlays drawn, keeping textShown() with it.
  Page overlaid();
  void report(const Page& nextShown, bool whole, bool blinkTurned);
  void draw(const FrameChange& change);
  void drawWhole(FrameChange& change, bool firstFrame);

  FrameOptions options_;
  bool known_ = false;
  bool shownProgram_ = false;          // a frame in the program's own mode was taken
  Page page_, shown_, text_, before_;  // before_: shown before the last change
  Palette palette_;
  CharGenerator glyphs_;
  std::array<OverlayCells, kOverlayLayers> overlays_;
  bool overlaysChanged_ = false;
  pixels::BlinkPhase phase_ = pixels::BlinkPhase::shown;
  bool blinking_ = false, blinkTurned_ = false;
  std::unique_ptr<pixels::Picture> picture_;  // 1.1 MB: not for a text terminal
  FrameChange change_;
};

}  // namespace tuvonel::frame
