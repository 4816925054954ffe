#pragma once
// The terminal display that shows the screen as the VGA draws it: the
// frame's 720x400 picture (fonts, palette, blink, the mouse cursor) goes to
// the terminal as images over the cells the text display would use (the
// same placement: centred, or 24 of the 25 rows), only the bands of rows
// the frame reports changed, after the terminal has moved the rows it
// reports moved. How a band goes out (kitty graphics or sixel) is the
// encoder's business.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "backends/frame/frame.h"
#include "backends/pixels/picture.h"
#include "backends/terminal/graphics/graphics_probe.h"
#include "backends/terminal/graphics/kitty_encoder.h"
#include "backends/terminal/screen_placement.h"
#include "backends/terminal/tty.h"
#include "console/machine/frame_clock.h"
#include "console/machine/machine.h"

namespace tuvonel::terminal::graphics {

// Where the picture goes on the terminal: the text display's placement,
// and which of the picture's cell rows is on its first row.
struct PictureView {
  ScreenPlacement placement;
  int firstRow = 0;                                         // 0-based
  int endRow() const { return firstRow + placement.rows; }  // past the last row shown
  // The terminal row (0-based) a shown row of the picture is on.
  int terminalRow(int pictureRow) const { return placement.top + pictureRow - firstRow; }
};

class BandEncoder {
 public:
  virtual ~BandEncoder() = default;
  // Bytes that show cell rows [first, first + count) of `picture`, rows the
  // view shows, where the view puts them, cursor moves included (0-based
  // rows; the cursor is left anywhere): at least the cells of columns
  // [firstColumn, firstColumn + columns), the whole rows where the encoder
  // keeps whole rows.
  virtual std::string band(const tuvonel::pixels::Picture& picture, int first, int count, int firstColumn = 0,
                           int columns = kColumns) = 0;
  // Bytes that take every picture off the screen.
  virtual std::string removeAll() = 0;
  // Bytes that make the terminal scroll its rows [top, bottom] by `shift`
  // (up when positive) with their pictures; empty when its pictures do not
  // scroll with the text.
  virtual std::string scroll(int /*top*/, int /*bottom*/, int /*shift*/) { return {}; }
  // The terminal changed size; `pixels` is its text area when it says.
  virtual void resized(TerminalSize, PixelSize) {}
  // Where bands go from now on.
  virtual void place(const PictureView& view) { view_ = view; }

 protected:
  PictureView view_;
};

class PictureDisplay {
 public:
  explicit PictureDisplay(std::unique_ptr<BandEncoder> encoder) : encoder_(std::move(encoder)) {}

  // Takes the machine's screen as shown at `now`; the bytes that bring the
  // terminal to it when `visible` (not under the size notice), else none.
  std::string update(const Machine& machine, TimePoint now, bool visible);
  // The bytes for a blink turn due at `now`, if one is.
  std::string turnBlink(TimePoint now, bool visible);
  // When a blinking cell next changes, if any is on the screen.
  std::optional<TimePoint> nextChange(TimePoint now) const { return frame_.nextChange(now); }

  // The terminal's content can no longer be trusted: cleared, everything anew.
  std::string redraw();
  // Off the screen, before the size notice.
  std::string hide();
  // The terminal changed size (placed as the text display places its
  // frame, when it is large enough); a redraw follows.
  void resized(TerminalSize size, PixelSize pixels);

  const PictureView& view() const { return view_; }
  frame::Frame& frame() { return frame_; }

 private:
  // Follows the kept screen into the rows to show; true when they moved.
  bool followScreen();
  std::string sendChange(const frame::FrameChange& change, bool visible);
  // Every shown row, after `first`.
  std::string sendAll(std::string_view first = {});

  std::unique_ptr<BandEncoder> encoder_;
  PictureView view_;
  frame::Frame frame_;
  bool onScreenKnown_ = false;  // the terminal shows the frame before the last change
};

// A scroll costs a few escapes and risks a terminal that moves images
// oddly: worth it when it saves sending this many rows.
inline constexpr int kFewestRowsToScroll = 3;

// What the way out sends first when the picture display may have been on:
// every kitty image deleted (other terminals ignore the sequence; sixel
// images go with the program's screen).
inline constexpr std::string_view kLeavePictures = kKittyDeleteAll;

// Asks the terminal (queries with a deadline) and makes the display it can
// show: kitty graphics, else sixel, else none, and then `whyNot` says why
// (no images, or sizes not believed). Bytes read while asking, keys typed
// meanwhile among them, are appended to `received`.
std::unique_ptr<PictureDisplay> openPictureDisplay(int ttyFd, std::string& received, std::string& whyNot);

// The text area in pixels from the terminal's size report; zero when the
// terminal leaves it out.
PixelSize textAreaPixels(int ttyFd);

}  // namespace tuvonel::terminal::graphics
