#include "backends/window/cell_selection.h"

#include <utility>

namespace tuvonel::window {

bool CellSelection::extend(copying::CellPosition to) {
  if (!anchor_ || to == end_) return false;
  end_ = to;
  return true;
}

std::string CellSelection::finish(const Page& page) {
  if (!anchor_) return {};
  std::string text = copying::cellsText(page, *anchor_, end_);
  anchor_.reset();
  return text;
}

void CellSelection::drawOn(pixels::Picture& picture) const {
  if (!anchor_) return;
  copying::CellPosition from = *anchor_, to = end_;
  if (to.row < from.row || (to.row == from.row && to.column < from.column)) std::swap(from, to);
  for (int row = from.row; row <= to.row; ++row) {
    const int first = row == from.row ? from.column : 1;
    const int last = row == to.row ? to.column : kColumns;
    for (int y = (row - 1) * pixels::kCellHeight; y < row * pixels::kCellHeight; ++y)
      for (int x = (first - 1) * pixels::kCellWidth; x < last * pixels::kCellWidth; ++x) {
        std::uint32_t& pixel = picture.pixels[static_cast<std::size_t>(y * pixels::kPictureWidth + x)];
        const Rgb colour = pixels::unpackRgb(pixel);
        pixel = pixels::packRgba(Rgb{static_cast<std::uint8_t>(255 - colour.red),
                                     static_cast<std::uint8_t>(255 - colour.green),
                                     static_cast<std::uint8_t>(255 - colour.blue)});
      }
  }
}

}  // namespace tuvonel::window
