#pragma once
// Glyphs from an 8x16 console font, used pixel for pixel: these fonts are
// drawn for this very cell and share its baseline.
#include "tools/fontconv/glyph_source.h"
#include "tools/fontconv/psf_font.h"

namespace tuvonel::fontconv {

class PsfGlyphSource final : public GlyphSource {
 public:
  PsfGlyphSource(PsfFont font, std::string name);
  std::optional<CellGlyph> glyph(char32_t c) override;
  const std::string& name() const override { return name_; }

 private:
  PsfFont font_;
  std::string name_;
};

}  // namespace tuvonel::fontconv
