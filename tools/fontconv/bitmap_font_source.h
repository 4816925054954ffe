#pragma once
// Glyphs from a bitmap font FreeType reads (X11 .pcf.gz): used pixel for
// pixel, moved onto the common baseline and centred by their advance.
#include "tools/fontconv/freetype_face.h"
#include "tools/fontconv/glyph_source.h"

namespace tuvonel::fontconv {

class BitmapFontSource final : public GlyphSource {
 public:
  BitmapFontSource(const std::string& path, std::string name);
  std::optional<CellGlyph> glyph(char32_t c) override;
  const std::string& name() const override { return name_; }

  int cellHeight() const { return ascent_ + descent_; }

 private:
  FreeTypeFace face_;
  std::string name_;
  int ascent_ = 0;
  int descent_ = 0;
};

}  // namespace tuvonel::fontconv
