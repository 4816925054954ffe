/*
 * Serves glyphs straight from a parsed console font, whose size is checked once at construction so
 * that lookups can copy rows without scaling or placing them.
 */
#include "tools/fontconv/psf_glyph_source.h"

#include <stdexcept>

namespace tuvonel::fontconv {

PsfGlyphSource::PsfGlyphSource(PsfFont font, std::string name) : font_(std::move(font)), name_(std::move(name)) {
  if (font_.width != kCellWidth || font_.height != kCellHeight)
    throw std::runtime_error(name_ + ": console fonts must be 8x16, this one is " + std::to_string(font_.width) + "x" +
                             std::to_string(font_.height));
}

std::optional<CellGlyph> PsfGlyphSource::glyph(char32_t c) {
  auto g = font_.glyphFor(c);
  if (!g) return std::nullopt;
  CellGlyph cell{};
  // A row is a single byte because the constructor insists on a width of 8.
  for (int row = 0; row < kCellHeight; ++row) cell[row] = font_.glyphs[*g][row];
  return cell;
}

}  // namespace tuvonel::fontconv
