#pragma once
// Bands in the kitty graphics protocol. Each shown cell row is an image of
// its own, placed over the row's 80 cells (the terminal scales it); a
// changed row replaces just its image. Placements are anchored to cells,
// so rows that move (the viewer scrolling) are moved by the terminal's own
// scroll region, as sixel's are, and only the rows that come in are sent.
// The cursor stays put after an image, so nothing scrolls by itself.
#include <string>
#include <vector>

#include "backends/terminal/graphics/picture_display.h"

namespace tuvonel::terminal::graphics {

class KittyBands : public BandEncoder {
 public:
  std::string band(const tuvonel::pixels::Picture& picture, int first, int count) override;
  std::string removeAll() override;
  std::string scroll(int top, int bottom, int shift) override;

 private:
  int& imageOn(int terminalRow);
  int newImageId();

  std::vector<int> imageOnRow_;  // by terminal row (0-based); 0 for none
  int nextId_ = 1;
};

}  // namespace tuvonel::terminal::graphics
