#pragma once
// Moves rows `top` to `bottom` (terminal rows, 0-based) `shift` rows up
// (down when negative) by the terminal's own scroll region: an index at its
// bottom or a reverse index at its top for each row. Sixel images are the
// cells' content and kitty placements are anchored to cells, so both
// terminals move the pictures with the text, a few bytes a row.
#include <string>

namespace tuvonel::terminal::graphics {

std::string regionScroll(int top, int bottom, int shift);

}  // namespace tuvonel::terminal::graphics
