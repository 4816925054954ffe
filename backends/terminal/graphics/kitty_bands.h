#pragma once
// Bands in the kitty graphics protocol. Each shown cell row is an image of
// its own, placed over the row's 80 cells (the terminal scales it); a
// changed row replaces just its image. An image's id stays with its
// picture, not its row, so rows that move (the viewer scrolling) are placed
// again where they go by id, a few dozen bytes a row, instead of being sent
// again. The cursor stays put, so nothing scrolls by itself.
#include <string>
#include <vector>

#include "backends/terminal/graphics/picture_display.h"

namespace tuvonel::terminal::graphics {

class KittyBands : public BandEncoder {
 public:
  // Whole rows: a row's image is the unit the terminal holds and moves.
  std::string band(const tuvonel::pixels::Picture& picture, int first, int count, int firstColumn = 0,
                   int columns = kColumns) override;
  std::string removeAll() override;
  std::string scroll(int top, int bottom, int shift) override;

 private:
  int& imageOn(int terminalRow);
  int newImageId();

  std::vector<int> imageOnRow_;  // by terminal row (0-based); 0 for none
  int nextId_ = 1;
};

}  // namespace tuvonel::terminal::graphics
