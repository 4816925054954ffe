#include "tools/fontconv/bitmap_font_source.h"

#include <stdexcept>

#include "tools/fontconv/cell_placement.h"

namespace tuvonel::fontconv {
namespace {

// Box drawing and block elements are drawn to touch the edges of the font's
// own cell; they keep that cell instead of the common baseline.
bool touchesCellEdges(char32_t c) { return c >= 0x2500 && c <= 0x259F; }

}  // namespace

BitmapFontSource::BitmapFontSource(const std::string& path, std::string name) : face_(path), name_(std::move(name)) {
  FT_Face f = face_.face();
  if (f->num_fixed_sizes < 1 || FT_Select_Size(f, 0)) throw std::runtime_error(path + ": no bitmap strike");
  ascent_ = static_cast<int>(f->size->metrics.ascender >> 6);
  descent_ = static_cast<int>(-(f->size->metrics.descender >> 6));
}

std::optional<CellGlyph> BitmapFontSource::glyph(char32_t c) {
  FT_Face f = face_.face();
  FT_UInt index = FT_Get_Char_Index(f, c);
  if (index == 0 || FT_Load_Glyph(f, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO)) return std::nullopt;
  InkBitmap ink = threshold(inkFromSlot(f->glyph), 1);
  int advance = static_cast<int>(f->glyph->advance.x >> 6);

  Placement how;
  how.horizontal = Horizontal::FromPen;
  how.penColumn = (kCellWidth - advance) / 2;
  if (touchesCellEdges(c) && cellHeight() == kCellHeight) how.baselineRow = ascent_;
  return placeInCell(ink, how);
}

}  // namespace tuvonel::fontconv
