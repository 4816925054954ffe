/*
 * Loads one font face through FreeType and converts the bitmap in its glyph slot to one byte per
 * pixel.
 */
#include "tools/fontconv/freetype_face.h"

#include <stdexcept>

namespace tuvonel::fontconv {

FreeTypeFace::FreeTypeFace(const std::string& path) {
  if (FT_Init_FreeType(&library_)) throw std::runtime_error("FreeType init failed");
  if (FT_New_Face(library_, path.c_str(), 0, &face_)) {
    // A constructor that throws never gets its destructor run, so the library has to be released
    // here by hand.
    FT_Done_FreeType(library_);
    throw std::runtime_error(path + ": FreeType cannot read this font");
  }
}

FreeTypeFace::~FreeTypeFace() {
  // The face belongs to the library, so it is released first.
  FT_Done_Face(face_);
  FT_Done_FreeType(library_);
}

InkBitmap inkFromSlot(FT_GlyphSlot slot) {
  const FT_Bitmap& bm = slot->bitmap;
  InkBitmap ink = InkBitmap::blank(static_cast<int>(bm.width), static_cast<int>(bm.rows));
  ink.left = slot->bitmap_left;
  ink.top = slot->bitmap_top;
  for (int y = 0; y < ink.height; ++y) {
    const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
    for (int x = 0; x < ink.width; ++x) {
      // Mono rows pack eight pixels to a byte, leftmost in the high bit: x = 10 tests mask 0x20 of
      // byte 1.
      if (bm.pixel_mode == FT_PIXEL_MODE_MONO)
        ink.at(x, y) = (row[x / 8] & (0x80 >> (x % 8))) ? 255 : 0;
      else if (bm.pixel_mode == FT_PIXEL_MODE_GRAY)
        ink.at(x, y) = row[x];
      else
        throw std::runtime_error("unexpected FreeType pixel mode");
    }
  }
  return ink;
}

}  // namespace tuvonel::fontconv
