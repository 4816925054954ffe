/*
 * Picks the reader for a font file: PSF by the ending of its name, the rest by asking FreeType
 * whether the face is scalable.
 */
#include <filesystem>

#include "tools/fontconv/bitmap_font_source.h"
#include "tools/fontconv/glyph_source.h"
#include "tools/fontconv/outline_font_source.h"
#include "tools/fontconv/psf_glyph_source.h"

namespace tuvonel::fontconv {
namespace {

bool isPsfPath(const std::string& path) {
  return path.ends_with(".psf") || path.ends_with(".psf.gz") || path.ends_with(".psfu") || path.ends_with(".psfu.gz");
}

}  // namespace

std::unique_ptr<GlyphSource> openGlyphSource(const std::string& path, const SourceOptions& options) {
  std::string name = std::filesystem::path(path).filename().string();
  if (isPsfPath(path)) return std::make_unique<PsfGlyphSource>(loadPsfFile(path), name);
  {
    // The inner block closes this probe before an outline source opens the path again; a file
    // FreeType cannot read throws here.
    FreeTypeFace probe(path);
    if (!probe.scalable()) return std::make_unique<BitmapFontSource>(path, name);
  }
  return std::make_unique<OutlineFontSource>(path, name, options);
}

}  // namespace tuvonel::fontconv
