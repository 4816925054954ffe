#pragma once
// An indexed picture as one sixel image: its own colour registers (as many
// as its colours, given in percent as sixel has them), every pixel painted
// (each band of six rows first all in its most used colour, then the other
// colours over it), runs of a repeated column sent as one repeat.
#include <string>

#include "backends/terminal/graphics/indexed_image.h"

namespace tuvonel::terminal::graphics {

std::string encodeSixel(const IndexedImage& image);

}  // namespace tuvonel::terminal::graphics
