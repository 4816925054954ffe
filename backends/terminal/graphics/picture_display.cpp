#include "backends/terminal/graphics/picture_display.h"

#include <sys/ioctl.h>

#include <cstdlib>

#include <algorithm>
#include <numeric>

#include "backends/terminal/graphics/kitty_bands.h"
#include "backends/terminal/graphics/kitty_encoder.h"
#include "backends/terminal/graphics/picture_bands.h"
#include "backends/terminal/graphics/reduced_band.h"
#include "backends/terminal/graphics/region_scroll.h"
#include "backends/terminal/graphics/reported_sizes.h"
#include "backends/terminal/graphics/sixel_encoder.h"
#include "backends/terminal/terminal_sequences.h"

namespace tuvonel::terminal::graphics {
namespace {

using tuvonel::pixels::kCellHeight;
using tuvonel::pixels::kCellWidth;
using tuvonel::pixels::kPictureWidth;
using tuvonel::pixels::Picture;

std::string cursorTo(int row, int column = 0) {
  return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
}

// A band of changed rows is one sixel image, scaled to the cell size in
// pixels. After an image the cursor goes to the row below it, and below the
// terminal's last row that scrolls the screen a row up (xterm does so
// whatever the sixel cursor mode). Terminals count an image's height in
// whole sixels of six pixel rows, so an image that ends in the terminal's
// last two rows is made a whole number of sixels tall (it starts a few rows
// higher if need be): it then moves the cursor just one row below its own.
// When that is below the last row (the view reaches it: a terminal of 24 or
// 25 rows), a reverse index at the top row scrolls everything back, pictures
// too, and the top row, lost, is sent again.
class SixelBands : public BandEncoder {
 public:
  SixelBands(PixelSize cell, int terminalRows, std::size_t colourRegisters)
      : cell_(cell), terminalRows_(terminalRows), colourRegisters_(colourRegisters) {}
  // Only the columns asked for: a pointer move sends its two cells.
  std::string band(const Picture& picture, int first, int count, int firstColumn, int columns) override {
    const int end = first + count;
    const int lastRow = terminalRows_ - 1;
    const int bottom = view_.terminalRow(end - 1);
    if (bottom < lastRow - 1) return image(picture, first, count, firstColumn, columns);
    std::string out = wholeSixels(picture, first, count, firstColumn, columns);
    if (bottom >= lastRow) out += cursorTo(0) + std::string(kReverseIndex) + image(picture, view_.firstRow, 1);
    return out;
  }
  std::string removeAll() override { return {}; }  // clearing the screen takes sixel images with it
  // Sixel pictures are cells' content: a scroll region moves them with the
  // text (index at its bottom, reverse index at its top).
  std::string scroll(int top, int bottom, int shift) override { return regionScroll(top, bottom, shift); }
  void resized(TerminalSize size, PixelSize pixels) override {
    if (size.rows > 0) terminalRows_ = size.rows;
    if (size.columns > 0 && size.rows > 0 && plausibleTextArea(pixels)) {
      const PixelSize cell{pixels.width / size.columns, pixels.height / size.rows};
      if (plausibleCell(cell)) cell_ = cell;
    }
  }

 private:
  std::string image(const Picture& picture, int first, int count, int firstColumn = 0, int columns = kColumns) {
    return cursorTo(view_.terminalRow(first), view_.placement.left + firstColumn) +
           encodeSixel(smallerThanTheVga(cell_)
                           ? reducedBand(columnsAtLeft(picture, first, count, firstColumn, columns, cropped()), first,
                                         count, cell_, colourRegisters_, columns)
                           : scaledBand(picture, first, count, cell_, firstColumn, columns));
  }
  // Rows [first, end) in images whose last one is whole sixels tall and ends
  // with row end - 1.
  std::string wholeSixels(const Picture& picture, int first, int count, int firstColumn, int columns) {
    const int end = first + count;
    const int unit = 6 / std::gcd(cell_.height, 6);  // rows that make whole sixels
    if (count % unit == 0) return image(picture, first, count, firstColumn, columns);
    if (count < unit) return image(picture, end - unit, unit, firstColumn, columns);  // a view has far more rows
    const int whole = count / unit * unit;
    return image(picture, first, count - whole, firstColumn, columns) +
           image(picture, end - whole, whole, firstColumn, columns);
  }
  Picture& cropped() {
    if (!cropped_) cropped_ = std::make_unique<Picture>();
    return *cropped_;
  }
  std::unique_ptr<Picture> cropped_;  // a band's columns moved to the left edge, for the reduction
  PixelSize cell_;
  int terminalRows_;
  std::size_t colourRegisters_;
};

// A VT340 has 16; a terminal that says nothing is taken as one.
std::size_t colourRegistersFrom(const ProbeReplies& replies) {
  return static_cast<std::size_t>(std::clamp(replies.colourRegisters.value_or(16), 2, int(kMostBlendedColours)));
}

PixelSize cellSizeFrom(const ProbeReplies& replies, TerminalSize size, PixelSize ioctlPixels) {
  if (replies.cell) return *replies.cell;
  const auto perCell = [&](PixelSize area) -> std::optional<PixelSize> {
    if (size.columns <= 0 || size.rows <= 0 || !plausibleTextArea(area)) return std::nullopt;
    const PixelSize cell{area.width / size.columns, area.height / size.rows};
    if (!plausibleCell(cell)) return std::nullopt;
    return cell;
  };
  if (replies.textArea)
    if (auto cell = perCell(*replies.textArea)) return *cell;
  if (auto cell = perCell(ioctlPixels)) return *cell;
  return {kCellWidth, kCellHeight};  // unknown: the VGA's own
}

TerminalSize terminalSize(int fd) {
  winsize ws{};
  if (ioctl(fd, TIOCGWINSZ, &ws) != 0) return {};
  return {ws.ws_col, ws.ws_row};
}

}  // namespace

std::string PictureDisplay::update(const Machine& machine, TimePoint now, bool visible) {
  const frame::FrameChange& change = frame_.update(machine, now);
  if (change.empty()) return {};
  if (followScreen()) onScreenKnown_ = false;  // every shown row moved
  return sendChange(change, visible);
}

std::string PictureDisplay::turnBlink(TimePoint now, bool visible) {
  const frame::FrameChange& change = frame_.turnBlink(now);
  return change.empty() ? std::string() : sendChange(change, visible);
}

std::string PictureDisplay::redraw() {
  onScreenKnown_ = false;
  // Default colours for the borders a larger terminal shows.
  const std::string clear = encoder_->removeAll() + "\x1b[0m\x1b[2J";
  return frame_.empty() ? clear : sendAll(clear);
}

std::string PictureDisplay::hide() {
  onScreenKnown_ = false;
  return encoder_->removeAll();
}

void PictureDisplay::resized(TerminalSize size, PixelSize pixels) {
  const ScreenPlacement placement = placeScreen(size.columns, size.rows);
  if (placement.rows >= kFewestRows && placement.terminalColumns >= kColumns) view_.placement = placement;
  encoder_->resized(size, pixels);
  followScreen();
  encoder_->place(view_);
}

bool PictureDisplay::followScreen() {
  const int first = frame_.empty() ? 0 : firstShownRow(frame_.textShown(), view_.placement.rows) - 1;
  if (first == view_.firstRow) return false;
  view_.firstRow = first;
  encoder_->place(view_);
  return true;
}

std::string PictureDisplay::sendAll(std::string_view first) {
  std::string out(kBeginUpdate);
  out += first;
  out += encoder_->band(frame_.picture(), view_.firstRow, view_.placement.rows);
  onScreenKnown_ = true;
  return out + std::string(kEndUpdate);
}

std::string PictureDisplay::sendChange(const frame::FrameChange& change, bool visible) {
  if (!visible) {
    onScreenKnown_ = false;  // the terminal missed this change
    return {};
  }
  if (!onScreenKnown_) return sendAll();
  std::string out(kBeginUpdate);
  const std::size_t header = out.size();
  const std::vector<frame::Damage>* changed = &change.inPlace;
  std::vector<frame::Damage> afterScroll;
  // Rows that moved (the viewer scrolling) are moved by the terminal, as
  // far as they are shown before and after.
  if (change.moved && change.moved->rowsSaved >= kFewestRowsToScroll) {
    frame::RowMove moved = *change.moved;
    const int shift = moved.shift;
    moved.top = std::max({moved.top, view_.firstRow, view_.firstRow - shift});
    moved.bottom = std::min({moved.bottom, view_.endRow() - 1, view_.endRow() - 1 - shift});
    const std::string scrolled = moved.top <= moved.bottom ? encoder_->scroll(view_.terminalRow(moved.first()),
                                                                              view_.terminalRow(moved.last()), shift)
                                                           : std::string();
    if (!scrolled.empty()) {
      out += scrolled;
      afterScroll = moved == *change.moved ? change.afterMove : frame_.changedAfter(moved);
      changed = &afterScroll;
    }
  }
  for (const frame::Damage& d : *changed) {
    const int begin = std::max(d.rows.first, view_.firstRow);
    const int end = std::min(d.rows.first + d.rows.count, view_.endRow());
    if (begin < end)
      out += encoder_->band(frame_.picture(), begin, end - begin, d.firstColumn, d.lastColumn - d.firstColumn + 1);
  }
  if (out.size() == header) return {};  // nothing shown changed
  return out + std::string(kEndUpdate);
}

PixelSize textAreaPixels(int ttyFd) {
  winsize ws{};
  if (ioctl(ttyFd, TIOCGWINSZ, &ws) != 0) return {};
  return {ws.ws_xpixel, ws.ws_ypixel};
}

std::unique_ptr<PictureDisplay> openPictureDisplay(int ttyFd, std::string& received, std::string& whyNot) {
  const ProbeReplies replies = probeGraphics(ttyFd, received);
  if (!replies.kitty && !replies.sixel) {
    whyNot = "this terminal shows no images";
    return nullptr;
  }
  whyNot = implausibleSizes(replies);
  if (!whyNot.empty()) return nullptr;
  const TerminalSize size = terminalSize(ttyFd);
  std::unique_ptr<BandEncoder> encoder;
  if (replies.kitty)
    encoder = std::make_unique<KittyBands>();
  else
    encoder = std::make_unique<SixelBands>(cellSizeFrom(replies, size, textAreaPixels(ttyFd)),
                                           size.rows > 0 ? size.rows : kRows, colourRegistersFrom(replies));
  auto display = std::make_unique<PictureDisplay>(std::move(encoder));
  display->resized(size, {});  // placed; the cell size stays the one asked for
  return display;
}

}  // namespace tuvonel::terminal::graphics
