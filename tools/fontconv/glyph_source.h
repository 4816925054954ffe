#pragma once
// A font the converter takes glyphs from, asked one Unicode character at a time.
#include <memory>
#include <optional>
#include <string>

#include "tools/fontconv/cell_glyph.h"

namespace tuvonel::fontconv {

class GlyphSource {
 public:
  virtual ~GlyphSource() = default;
  // The glyph for `c` placed in an 8x16 cell, or nothing when the font has none.
  virtual std::optional<CellGlyph> glyph(char32_t c) = 0;
  virtual const std::string& name() const = 0;
};

// How an outline font's hinter fits the outlines to the pixel grid.
enum class Hinting {
  None,  // unhinted, at the sub-pixel pen offset that renders crispest
  Auto,  // FreeType's auto-hinter, heights and stems snapped for a mono cell
};

struct SourceOptions {
  int capHeight = 10;            // outline fonts: pixel height of a capital H
  std::uint8_t threshold = 128;  // outline fonts: coverage that counts as ink
  Hinting hinting = Hinting::None;
  // Outline fonts: pixels added to every stroke's width and height before
  // rendering, so that a thin face draws two-dot stems.
  double emboldenX = 0, emboldenY = 0;
  // Outline fonts: how much wider a narrow glyph may be drawn to fill the
  // cell (1 keeps the face's proportions).
  double maxStretch = 1.0;
};

// Opens a .psf/.psf.gz console font, or anything FreeType reads (outline
// fonts, .pcf/.pcf.gz bitmap fonts). Throws std::runtime_error on failure.
std::unique_ptr<GlyphSource> openGlyphSource(const std::string& path, const SourceOptions& options);

}  // namespace tuvonel::fontconv
