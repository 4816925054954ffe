/*
 * Fills a 256-glyph set in two passes over the codes, then lays the patches on top. The first pass
 * settles the blank codes, the graphics taken from the base and whatever the front font has; the
 * second tries the later fonts and finally the base for codes still open. `filled` carries the
 * state from one pass to the next, and `used` collects the shapes that a filler must not repeat.
 */
#include "tools/fontconv/charset_builder.h"

#include <cstdio>
#include <optional>
#include <set>

#include "tools/fontconv/cp437_unicode.h"
#include "tools/fontconv/stem_widening.h"

namespace tuvonel::fontconv {
namespace {

std::string hex(char32_t c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
  return buf;
}

// A glyph without ink counts as not found, so the next candidate character gets its turn instead
// of an empty slot in the font ending the search. `*found` is written only on success.
std::optional<CellGlyph> lookUp(GlyphSource& font, int code, char32_t* found) {
  for (char32_t c : cp437Candidates(code)) {
    auto g = font.glyph(c);
    if (g && !isBlank(*g)) {
      *found = c;
      return g;
    }
  }
  return std::nullopt;
}

}  // namespace

bool isCellGraphic(int code) { return (code >= 1 && code <= 31) || code == 127 || (code >= 176 && code <= 223); }

bool isBoxGraphic(int code) { return code >= 176 && code <= 223; }

bool isAlwaysBlank(int code) { return code == 0 || code == 32 || code == 255; }

BuiltCharSet buildCharSet(const CharSetRecipe& recipe) {
  BuiltCharSet out;
  std::array<bool, kGlyphCount> filled{};
  std::set<CellGlyph> used;

  auto fromBase = [&](int code) {
    return (recipe.graphicsFromBase && isCellGraphic(code)) || (recipe.boxesFromBase && isBoxGraphic(code));
  };

  for (int code = 0; code < kGlyphCount; ++code) {
    if (isAlwaysBlank(code)) {
      filled[code] = true;
      continue;
    }
    if (fromBase(code) && recipe.base) {
      CellGlyph g = glyphOf(*recipe.base, code);
      setGlyph(out.set, code, g);
      used.insert(g);
      filled[code] = true;
      continue;
    }
    if (recipe.fonts.empty() || fromBase(code)) continue;
    char32_t c;
    if (auto g = lookUp(*recipe.fonts.front(), code, &c)) {
      setGlyph(out.set, code, recipe.widenStems ? widenStems(*g) : *g);
      // Keeps the shape as the font gave it, before widening. The second pass compares fillers
      // unwidened as well, so storing the widened form here would let copies through.
      used.insert(*g);
      filled[code] = true;
    }
  }

  // Gaps, in a second pass so that every glyph of the set's own font is known
  // before a filler is compared with them.
  for (int code = 0; code < kGlyphCount; ++code) {
    if (filled[code]) continue;
    for (std::size_t i = 1; i < recipe.fonts.size() && !filled[code]; ++i) {
      char32_t c;
      auto g = lookUp(*recipe.fonts[i], code, &c);
      if (!g) continue;
      if (used.contains(*g)) {
        out.notes.push_back("code " + std::to_string(code) + ": refused " + hex(c) + " from " +
                            recipe.fonts[i]->name() + ", a copy of another glyph");
        continue;
      }
      setGlyph(out.set, code, recipe.widenStems ? widenStems(*g) : *g);
      used.insert(*g);
      filled[code] = true;
      out.notes.push_back("code " + std::to_string(code) + ": " + hex(c) + " from " + recipe.fonts[i]->name());
    }
    if (!filled[code] && recipe.base) {
      setGlyph(out.set, code, glyphOf(*recipe.base, code));
      // A base glyph without ink does not fill the code, which then ends up in `missing`.
      filled[code] = !isBlank(glyphOf(*recipe.base, code));
      out.notes.push_back("code " + std::to_string(code) + ": from the built-in set");
    }
    if (!filled[code]) out.missing.push_back(code);
  }

  if (recipe.patches)
    for (const auto& [code, glyph] : *recipe.patches) {
      setGlyph(out.set, code, glyph);
      out.notes.push_back("code " + std::to_string(code) + ": drawn by hand");
    }
  return out;
}

}  // namespace tuvonel::fontconv
