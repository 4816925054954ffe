#pragma once
// Glyphs drawn by hand that replace a face's own: where a face draws two
// characters a reader must tell apart (comma and full stop, l and I) too much
// alike, a patch file gives one of them the stroke that tells them apart.
//
// A patch file holds glyphs one after another: a line with the character in
// single quotes ('1') or its decimal code, then 16 rows of 8 dots, '#' ink
// and '.' paper, top row first. Lines starting with '%' are comments.
#include <map>
#include <string>

#include "tools/fontconv/cell_glyph.h"

namespace tuvonel::fontconv {

using GlyphPatches = std::map<int, CellGlyph>;

// Throws std::runtime_error naming the line of the first fault.
GlyphPatches parseGlyphPatches(const std::string& text, const std::string& fileName);
GlyphPatches readGlyphPatches(const std::string& path);

}  // namespace tuvonel::fontconv
