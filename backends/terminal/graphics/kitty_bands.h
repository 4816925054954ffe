#pragma once
// Bands in the kitty graphics protocol. Each shown cell row is an image of
// its own, placed over the row's 80 cells (the terminal scales it); a
// changed row replaces just its image. Placements are anchored to cells,
// so rows that move (the viewer scrolling) are moved by the terminal's own
// scroll region, as sixel's are, and only the rows that come in are sent.
// The cursor stays put after an image, so nothing scrolls by itself.
//
// A change of a few cells of a row (the mouse cursor leaving one cell and
// entering another) is a small image of just those cells laid over the
// row's image; it moves and goes with its row, and a row with several such
// patches is sent whole again instead.
#include <string>
#include <vector>

#include "backends/terminal/graphics/picture_display.h"

namespace tuvonel::terminal::graphics {

// Patches a row may have before it is sent whole again.
inline constexpr std::size_t kMostPatchesPerRow = 4;

class KittyBands : public BandEncoder {
 public:
  std::string band(const tuvonel::pixels::Picture& picture, int first, int count, int firstColumn = 0,
                   int columns = kColumns) override;
  std::string removeAll() override;
  std::string scroll(int top, int bottom, int shift) override;

 private:
  struct Patch {
    int imageId = 0;
    int column = 0, columns = 0;  // the screen's cells it covers, 0-based
  };
  struct Row {
    int imageId = 0;  // 0 for none
    std::vector<Patch> patches;
  };
  Row& rowOn(int terminalRow);
  int newImageId();
  std::string wholeRow(const tuvonel::pixels::Picture& picture, int row);
  std::string patch(const tuvonel::pixels::Picture& picture, int row, int firstColumn, int columns);
  // The row's images deleted: its own and its patches.
  static std::string deleted(Row& row);

  std::vector<Row> rows_;  // by terminal row (0-based)
  int nextId_ = 1;
};

}  // namespace tuvonel::terminal::graphics
