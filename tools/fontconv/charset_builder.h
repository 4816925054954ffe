#pragma once
// Assembling a code page 437 set from fonts: each code's character is looked
// up in the fonts in order, falling back to the built-in set.
#include <string>
#include <vector>

#include "tools/fontconv/cell_glyph.h"
#include "tools/fontconv/glyph_patches.h"
#include "tools/fontconv/glyph_source.h"

namespace tuvonel::fontconv {

struct CharSetRecipe {
  // Tried in order. The first font is the set's own; later ones only fill
  // its gaps, and a gap-filler glyph identical to one already in the set is
  // refused: some fonts stand in look-alikes (single-line boxes for double)
  // for what they lack.
  std::vector<GlyphSource*> fonts;
  // The built-in set, or null. Used for codes no font has.
  const CharSet* base = nullptr;
  // Take the cell graphics (cellGraphic codes) from `base` instead of the
  // fonts: outline and small bitmap fonts draw boxes that miss the edges.
  bool graphicsFromBase = false;
  // Take only the shades, box drawing and blocks (codes 176..223) from
  // `base`, so that frames join whatever the font.
  bool boxesFromBase = false;
  // Widen the fonts' one-dot stems to two (not the glyphs from `base`).
  bool widenStems = false;
  // Hand-drawn glyphs that replace whatever the fonts gave, or null.
  const GlyphPatches* patches = nullptr;
};

struct BuiltCharSet {
  CharSet set{};
  std::vector<std::string> notes;  // where gaps were filled from
  std::vector<int> missing;        // codes left blank that should not be
};

// Codes 1..31, 127 and 176..223: symbols, shades, box drawing and blocks.
bool isCellGraphic(int code);

// Codes 176..223: shades, box drawing and blocks.
bool isBoxGraphic(int code);

// Codes drawn blank in every set: 0, space, and the no-break space at 255.
bool isAlwaysBlank(int code);

BuiltCharSet buildCharSet(const CharSetRecipe& recipe);

}  // namespace tuvonel::fontconv
