#pragma once
// Glyphs from an outline font (TrueType/OpenType): rendered unhinted in
// greyscale at the size where a capital H is SourceOptions::capHeight pixels
// tall, thresholded, centred, and re-rendered narrower when too wide.
#include "tools/fontconv/freetype_face.h"
#include "tools/fontconv/glyph_source.h"

namespace tuvonel::fontconv {

class OutlineFontSource final : public GlyphSource {
 public:
  OutlineFontSource(const std::string& path, std::string name, const SourceOptions& options);
  std::optional<CellGlyph> glyph(char32_t c) override;
  const std::string& name() const override { return name_; }

 private:
  InkBitmap renderCrispest(FT_UInt index, double xScale);
  bool loadAndRender(FT_UInt index, FT_Int32 flags);
  FT_UInt glyphIndex(char32_t c);
  void setSize(double xScale);

  FreeTypeFace face_;
  std::string name_;
  SourceOptions options_;
  double emPixels_ = 0;  // the em size in pixels that gives capital H its height
};

// The em size, in pixels, at which an outline `outlineHeight` font units tall
// comes out `pixels` tall in a font of `unitsPerEm`.
double emPixelsFor(int pixels, long outlineHeight, int unitsPerEm);

}  // namespace tuvonel::fontconv
