#pragma once
// Owns a FreeType library instance and one face loaded from a file.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

#include "tools/fontconv/ink_bitmap.h"

namespace tuvonel::fontconv {

class FreeTypeFace {
 public:
  explicit FreeTypeFace(const std::string& path);
  ~FreeTypeFace();
  FreeTypeFace(const FreeTypeFace&) = delete;
  FreeTypeFace& operator=(const FreeTypeFace&) = delete;

  FT_Face face() const { return face_; }
  bool scalable() const { return FT_IS_SCALABLE(face_); }

 private:
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
};

// The glyph slot's bitmap (mono or 8-bit grey) as an InkBitmap with one byte
// per pixel and FreeType's left/top offsets.
InkBitmap inkFromSlot(FT_GlyphSlot slot);

}  // namespace tuvonel::fontconv
