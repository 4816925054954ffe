#include "backends/terminal/graphics/kitty_bands.h"

#include <algorithm>

#include "backends/terminal/graphics/kitty_encoder.h"
#include "backends/terminal/graphics/picture_bands.h"
#include "backends/terminal/graphics/region_scroll.h"

namespace tuvonel::terminal::graphics {
namespace {

using tuvonel::pixels::kCellHeight;
using tuvonel::pixels::kCellWidth;
using tuvonel::pixels::kPictureWidth;

// Ids are used once; past this they start again, long after the images
// that had the small ones are gone (a screen holds 25 and their patches).
constexpr int kLastImageId = 1 << 24;

std::string cursorTo(int row, int column) {
  return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
}

// The one placement each image has, moved when placed again.
constexpr int kPlacementId = 1;

KittyPlacement overOneRow(int imageId) { return {imageId, kColumns, 1, kPlacementId}; }
KittyPlacement overCells(int imageId, int columns) { return {imageId, columns, 1, kPlacementId, 1}; }

}  // namespace

KittyBands::Row& KittyBands::rowOn(int terminalRow) {
  if (terminalRow >= static_cast<int>(rows_.size())) rows_.resize(static_cast<std::size_t>(terminalRow) + 1);
  return rows_[static_cast<std::size_t>(terminalRow)];
}

int KittyBands::newImageId() {
  const int id = nextId_;
  nextId_ = nextId_ == kLastImageId ? 1 : nextId_ + 1;
  return id;
}

std::string KittyBands::deleted(Row& row) {
  std::string out;
  if (row.imageId != 0) out += kittyDelete(row.imageId);
  for (const Patch& p : row.patches) out += kittyDelete(p.imageId);
  row = Row{};
  return out;
}

std::string KittyBands::wholeRow(const tuvonel::pixels::Picture& picture, int row) {
  const int terminalRow = view_.terminalRow(row);
  Row& on = rowOn(terminalRow);
  std::string out = cursorTo(terminalRow, view_.placement.left) + deleted(on);
  on.imageId = newImageId();
  return out + kittyImage(rgbRows(picture, row, 1), kPictureWidth, kCellHeight, overOneRow(on.imageId));
}

std::string KittyBands::patch(const tuvonel::pixels::Picture& picture, int row, int firstColumn, int columns) {
  const int terminalRow = view_.terminalRow(row);
  Row& on = rowOn(terminalRow);
  if (on.imageId == 0 || on.patches.size() >= kMostPatchesPerRow) return wholeRow(picture, row);
  // Patches never overlap: one that meets the new cells goes, its cells
  // taken into the new one.
  std::string out;
  int first = firstColumn, last = firstColumn + columns - 1;
  for (bool merged = true; merged;) {
    merged = false;
    for (auto p = on.patches.begin(); p != on.patches.end(); ++p) {
      if (p->column > last || p->column + p->columns - 1 < first) continue;
      first = std::min(first, p->column);
      last = std::max(last, p->column + p->columns - 1);
      out += kittyDelete(p->imageId);
      on.patches.erase(p);
      merged = true;
      break;
    }
  }
  const Patch added{newImageId(), first, last - first + 1};
  on.patches.push_back(added);
  return out + cursorTo(terminalRow, view_.placement.left + first) +
         kittyImage(rgbRows(picture, row, 1, first, added.columns), added.columns * kCellWidth, kCellHeight,
                    overCells(added.imageId, added.columns));
}

std::string KittyBands::band(const tuvonel::pixels::Picture& picture, int first, int count, int firstColumn,
                             int columns) {
  std::string out;
  for (int row = first; row < first + count; ++row)
    out += columns >= kColumns ? wholeRow(picture, row) : patch(picture, row, firstColumn, columns);
  return out;
}

std::string KittyBands::removeAll() {
  rows_.clear();
  return std::string(kKittyDeleteAll);
}

std::string KittyBands::scroll(int top, int bottom, int shift) {
  if (top > bottom || shift == 0) return {};
  rowOn(bottom);  // every row of the region has a slot
  std::vector<Row> moved(static_cast<std::size_t>(bottom - top + 1));
  std::string out, placedAgain;
  for (int row = top; row <= bottom; ++row) {
    Row& on = rows_[static_cast<std::size_t>(row)];
    const int to = row - shift;
    if (on.imageId == 0) continue;
    if (to < top || to > bottom) {
      out += deleted(on);  // scrolled out of the region: its data goes too
      continue;
    }
    // Kitty counts the region's last row as outside it: a placement there
    // stays put and one moved onto it is dropped. Those are placed by id
    // too, which is where a terminal that moves them puts them anyway.
    if (row == bottom || to == bottom) {
      placedAgain += cursorTo(to, view_.placement.left) + kittyPlace(overOneRow(on.imageId));
      for (const Patch& p : on.patches)
        placedAgain += cursorTo(to, view_.placement.left + p.column) + kittyPlace(overCells(p.imageId, p.columns));
    }
    moved[static_cast<std::size_t>(to - top)] = std::move(on);
  }
  std::move(moved.begin(), moved.end(), rows_.begin() + top);
  return out + regionScroll(top, bottom, shift) + placedAgain;
}

}  // namespace tuvonel::terminal::graphics
