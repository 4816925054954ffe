#include "backends/terminal/graphics/picture_display.h"

#include <sys/ioctl.h>

#include <cstdlib>

#include <numeric>

#include "backends/terminal/graphics/kitty_encoder.h"
#include "backends/terminal/graphics/picture_bands.h"
#include "backends/terminal/graphics/sixel_encoder.h"
#include "backends/terminal/terminal_sequences.h"

namespace tuvonel::terminal::graphics {
namespace {

using tuvonel::pixels::kCellHeight;
using tuvonel::pixels::kCellWidth;
using tuvonel::pixels::kPictureWidth;
using tuvonel::pixels::Picture;

std::string cursorTo(int row) { return "\x1b[" + std::to_string(row + 1) + ";1H"; }

// Each cell row is an image of its own (ids 1-25), so a changed row replaces
// just its image; the terminal scales it onto the row's 80 cells.
class KittyBands : public BandEncoder {
 public:
  std::string band(const Picture& picture, int first, int count) override {
    std::string out;
    for (int row = first; row < first + count; ++row) {
      out += cursorTo(row);
      out += kittyDelete(row + 1);
      out += kittyImage(rgbRows(picture, row, 1), kPictureWidth, kCellHeight, {row + 1, kColumns, 1});
    }
    return out;
  }
  std::string removeAll() override { return std::string(kKittyDeleteAll); }
};

// A band of changed rows is one sixel image, scaled to the cell size in
// pixels. After an image the cursor goes to the row below it, and on the
// terminal's last row that scrolls the screen (xterm does so whatever the
// sixel cursor mode): so on a terminal of exactly 25 rows the last row is
// painted as text cells in the picture's colours along its bottom edge (the
// program never writes there), and the images end a row above. Terminals
// also count an image's height in whole sixels of six pixel rows, so an
// image that reaches the lowest row it may cover is a whole number of sixels
// tall: it starts a few rows higher if need be.
class SixelBands : public BandEncoder {
 public:
  SixelBands(PixelSize cell, int terminalRows) : cell_(cell), terminalRows_(terminalRows) {}
  std::string band(const Picture& picture, int first, int count) override {
    const int limit = terminalRows_ > kRows ? kRows : kRows - 1;  // rows images may cover
    std::string out;
    int end = first + count;
    if (end > limit) {
      out += lastRowAsText(picture);
      end = limit;
    }
    if (end <= first) return out;
    count = end - first;
    if (end < limit) return out + image(picture, first, count);
    const int unit = 6 / std::gcd(cell_.height, 6);  // rows that make whole sixels
    if (count % unit == 0) return out + image(picture, first, count);
    if (count < unit) return out + image(picture, limit - unit, unit);
    const int whole = count / unit * unit;
    return out + image(picture, first, count - whole) + image(picture, limit - whole, whole);
  }
  std::string removeAll() override { return {}; }  // the size notice clears the screen, images too
  // Sixel pictures are cells' content: a scroll region moves them with the
  // text (index at its bottom, reverse index at its top).
  std::string scroll(int top, int bottom, int shift) override {
    std::string out = "\x1b[" + std::to_string(top + 1) + ";" + std::to_string(bottom + 1) + "r";
    out += shift > 0 ? cursorTo(bottom) : cursorTo(top);
    for (int i = 0; i < std::abs(shift); ++i) out += shift > 0 ? kIndex : kReverseIndex;
    return out + "\x1b[r";
  }
  void resized(TerminalSize size, PixelSize pixels) override {
    terminalRows_ = size.rows;
    if (size.columns > 0 && size.rows > 0 && pixels.width > 0 && pixels.height > 0)
      cell_ = {pixels.width / size.columns, pixels.height / size.rows};
  }

 private:
  std::string image(const Picture& picture, int first, int count) {
    return cursorTo(first) + encodeSixel(scaledBand(picture, first, count, cell_));
  }
  static std::string lastRowAsText(const Picture& picture) {
    std::string out = cursorTo(kRows - 1);
    std::optional<Rgb> pen;
    for (int column = 0; column < kColumns; ++column) {
      const Rgb c = picture.at(column * kCellWidth + kCellWidth / 2, tuvonel::pixels::kPictureHeight - 1);
      if (pen != c) {
        out += "\x1b[48;2;" + std::to_string(c.red) + ";" + std::to_string(c.green) + ";" + std::to_string(c.blue) + "m";
        pen = c;
      }
      out += ' ';
    }
    return out + "\x1b[0m";
  }
  PixelSize cell_;
  int terminalRows_;
};

PixelSize cellSizeFrom(const ProbeReplies& replies, TerminalSize size, PixelSize ioctlPixels) {
  if (replies.cell) return *replies.cell;
  const auto perCell = [&](PixelSize area) -> std::optional<PixelSize> {
    if (size.columns <= 0 || size.rows <= 0 || area.width < size.columns || area.height < size.rows)
      return std::nullopt;
    return PixelSize{area.width / size.columns, area.height / size.rows};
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
  if (!shown_.update(machine, now)) return {};
  shown_.draw(drawn_);
  return visible ? sendChanged() : std::string();
}

std::string PictureDisplay::turnBlink(TimePoint now, bool visible) {
  if (!shown_.blinkTurned(now)) return {};
  shown_.draw(drawn_);
  return visible ? sendChanged() : std::string();
}

std::string PictureDisplay::redraw() {
  onScreenKnown_ = false;
  return shown_.empty() ? std::string() : sendChanged();
}

std::string PictureDisplay::hide() {
  onScreenKnown_ = false;
  return encoder_->removeAll();
}

std::string PictureDisplay::sendChanged() {
  std::string out(kBeginUpdate);
  // Rows that moved (the viewer scrolling) are moved by the terminal.
  if (onScreenKnown_)
    if (std::optional<RowShift> moved = movedRows(onScreen_, drawn_)) {
      const int top = std::min(moved->top, moved->top + moved->shift);
      const int bottom = std::max(moved->bottom, moved->bottom + moved->shift);
      const std::string scrolled = encoder_->scroll(top, bottom, moved->shift);
      if (!scrolled.empty()) {
        out += scrolled;
        applyShift(onScreen_, *moved);
      }
    }
  const std::vector<RowRun> runs = changedRows(onScreenKnown_ ? &onScreen_ : nullptr, drawn_);
  if (runs.empty() && out.size() == kBeginUpdate.size()) return {};
  for (const RowRun& run : runs) out += encoder_->band(drawn_, run.first, run.count);
  out += kEndUpdate;
  onScreen_.pixels = drawn_.pixels;
  onScreenKnown_ = true;
  return out;
}

PixelSize textAreaPixels(int ttyFd) {
  winsize ws{};
  if (ioctl(ttyFd, TIOCGWINSZ, &ws) != 0) return {};
  return {ws.ws_xpixel, ws.ws_ypixel};
}

std::unique_ptr<PictureDisplay> openPictureDisplay(int ttyFd, std::string& received) {
  const ProbeReplies replies = probeGraphics(ttyFd, received);
  if (replies.kitty) return std::make_unique<PictureDisplay>(std::make_unique<KittyBands>());
  if (replies.sixel) {
    const TerminalSize size = terminalSize(ttyFd);
    const PixelSize cell = cellSizeFrom(replies, size, textAreaPixels(ttyFd));
    return std::make_unique<PictureDisplay>(std::make_unique<SixelBands>(cell, size.rows));
  }
  return nullptr;
}

}  // namespace tuvonel::terminal::graphics
