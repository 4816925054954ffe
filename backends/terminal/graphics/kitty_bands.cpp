#include "backends/terminal/graphics/kitty_bands.h"

#include <algorithm>

#include "backends/terminal/graphics/kitty_encoder.h"
#include "backends/terminal/graphics/picture_bands.h"

namespace tuvonel::terminal::graphics {
namespace {

using tuvonel::pixels::kCellHeight;
using tuvonel::pixels::kPictureWidth;

// Ids are used once; past this they start again, long after the images
// that had the small ones are gone (a screen holds 25).
constexpr int kLastImageId = 1 << 24;

// The one placement each image has, moved when placed again.
constexpr int kPlacementId = 1;

std::string cursorTo(int row, int column) {
  return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
}

KittyPlacement overOneRow(int imageId) { return {imageId, kColumns, 1, kPlacementId}; }

}  // namespace

int& KittyBands::imageOn(int terminalRow) {
  if (terminalRow >= static_cast<int>(imageOnRow_.size()))
    imageOnRow_.resize(static_cast<std::size_t>(terminalRow) + 1, 0);
  return imageOnRow_[static_cast<std::size_t>(terminalRow)];
}

int KittyBands::newImageId() {
  const int id = nextId_;
  nextId_ = nextId_ == kLastImageId ? 1 : nextId_ + 1;
  return id;
}

std::string KittyBands::band(const tuvonel::pixels::Picture& picture, int first, int count, int, int) {
  std::string out;
  for (int row = first; row < first + count; ++row) {
    const int terminalRow = view_.terminalRow(row);
    int& image = imageOn(terminalRow);
    out += cursorTo(terminalRow, view_.placement.left);
    if (image != 0) out += kittyDelete(image);
    image = newImageId();
    out += kittyImage(rgbRows(picture, row, 1), kPictureWidth, kCellHeight, overOneRow(image));
  }
  return out;
}

std::string KittyBands::removeAll() {
  imageOnRow_.clear();
  return std::string(kKittyDeleteAll);
}

std::string KittyBands::scroll(int top, int bottom, int shift) {
  if (top > bottom || shift == 0) return {};
  imageOn(bottom);  // every row of the region has a slot
  std::vector<int> moved(static_cast<std::size_t>(bottom - top + 1), 0);
  std::string out;
  for (int row = top; row <= bottom; ++row) {
    const int image = imageOn(row), to = row - shift;
    if (image == 0) continue;
    if (to < top || to > bottom) {
      out += kittyDelete(image);  // moved out of the region: gone, as scrolled text is
      continue;
    }
    out += cursorTo(to, view_.placement.left) + kittyPlace(overOneRow(image));
    moved[static_cast<std::size_t>(to - top)] = image;
  }
  std::copy(moved.begin(), moved.end(), imageOnRow_.begin() + top);
  return out;
}

}  // namespace tuvonel::terminal::graphics
