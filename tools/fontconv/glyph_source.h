#pragma once
// A font the converter takes glyphs from, asked one Unicode character at a time.
#include <memory>
#include <optional>
#include <string>

#include "cell.h"

namespace fontconv {

class GlyphSource {
 public:
  virtual ~GlyphSource() = default;
  // The glyph for `c` placed in an 8x16 cell, or nothing when the font has none.
  virtual std::optional<CellGlyph> glyph(char32_t c) = 0;
  virtual const std::string& name() const = 0;
};

struct SourceOptions {
  int capHeight = 10;           // outline fonts: pixel height of a capital H
  std::uint8_t threshold = 128; // outline fonts: coverage that counts as ink
};

// Opens a .psf/.psf.gz console font, or anything FreeType reads (outline
// fonts, .pcf/.pcf.gz bitmap fonts). Throws std::runtime_error on failure.
std::unique_ptr<GlyphSource> openGlyphSource(const std::string& path, const SourceOptions& options);

}  // namespace fontconv
