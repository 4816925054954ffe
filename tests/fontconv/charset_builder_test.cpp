#include "tools/fontconv/charset_builder.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "tools/fontconv/cp437_unicode.h"
#include "tools/fontconv/stem_widening.h"

namespace tuvonel::fontconv {
namespace {

// A font holding the given characters; glyph rows are made from a per-font
// mark and the character so that every glyph is different.
class FakeFont final : public GlyphSource {
 public:
  FakeFont(std::string name, std::uint8_t mark) : name_(std::move(name)), mark_(mark) {}
  FakeFont& has(char32_t c) { return has(c, glyphFor(c)); }
  FakeFont& has(char32_t c, const CellGlyph& g) {
    glyphs_[c] = g;
    return *this;
  }
  CellGlyph glyphFor(char32_t c) const {
    CellGlyph g{};
    g[0] = mark_;
    g[1] = static_cast<std::uint8_t>(c);
    g[2] = static_cast<std::uint8_t>(c >> 8);
    g[3] = 0x80;  // never blank
    return g;
  }
  std::optional<CellGlyph> glyph(char32_t c) override {
    auto it = glyphs_.find(c);
    if (it == glyphs_.end()) return std::nullopt;
    return it->second;
  }
  const std::string& name() const override { return name_; }

 private:
  std::string name_;
  std::uint8_t mark_;
  std::map<char32_t, CellGlyph> glyphs_;
};

// Every code page 437 character in `font`, except those in `except`.
void giveAll(FakeFont& font, const std::set<char32_t>& except = {}) {
  for (int code = 1; code < 255; ++code)
    if (code != 32) {
      char32_t c = cp437ToExactUnicode(code);
      if (!except.contains(c)) font.has(c);
    }
}

CharSet baseSet() {
  CharSet s{};
  for (int code = 1; code < 256; ++code)
    if (!isAlwaysBlank(code)) s[code * kCellHeight + 5] = static_cast<std::uint8_t>(code);
  return s;
}

TEST(CharSetBuilder, TheOwnFontComesFirstAndBlanksStayBlank) {
  FakeFont own("own", 1), other("other", 2);
  giveAll(own);
  giveAll(other);
  own.has(U' ').has(0x00A0);  // even when the font draws something there
  BuiltCharSet built = buildCharSet({{&own, &other}, nullptr, false});
  EXPECT_TRUE(built.missing.empty());
  for (int code : {65, 130, 201, 1})
    EXPECT_EQ(glyphOf(built.set, code), own.glyphFor(cp437ToExactUnicode(code))) << code;
  for (int code : {0, 32, 255}) EXPECT_TRUE(isBlank(glyphOf(built.set, code))) << code;
}

TEST(CharSetBuilder, GapsAreFilledInOrderAndLookAlikesRefused) {
  FakeFont own("own", 1), filler("filler", 2), last("last", 3);
  giveAll(own, {0x00E5, 0x2554, 0x25BA});
  own.has(0x25B6);  // ► only as ▶
  // The filler has å, and a ╔ that is really its ┌ (a look-alike of a
  // glyph the set already holds from the own font).
  filler.has(0x00E5).has(0x2554, own.glyphFor(0x250C));
  last.has(0x2554);
  BuiltCharSet built = buildCharSet({{&own, &filler, &last}, nullptr, false});
  EXPECT_TRUE(built.missing.empty());
  EXPECT_EQ(glyphOf(built.set, 134), filler.glyphFor(0x00E5));
  EXPECT_EQ(glyphOf(built.set, 201), last.glyphFor(0x2554)) << "the look-alike was taken";
  EXPECT_EQ(glyphOf(built.set, 16), own.glyphFor(0x25B6));
}

TEST(CharSetBuilder, GraphicsFromTheBaseAndMissingCodesReported) {
  FakeFont own("own", 1);
  giveAll(own, {0x03B1});  // no α
  CharSet base = baseSet();
  BuiltCharSet withBase = buildCharSet({{&own}, &base, true});
  EXPECT_TRUE(withBase.missing.empty());
  for (int code : {1, 31, 127, 176, 201, 219, 223, 224})
    EXPECT_EQ(glyphOf(withBase.set, code), glyphOf(base, code)) << code;
  for (int code : {65, 175, 225, 254})
    EXPECT_EQ(glyphOf(withBase.set, code), own.glyphFor(cp437ToExactUnicode(code))) << code;

  BuiltCharSet alone = buildCharSet({{&own}, nullptr, false});
  EXPECT_EQ(alone.missing, std::vector<int>{224});
  EXPECT_EQ(glyphOf(alone.set, 201), own.glyphFor(0x2554));
}

TEST(CharSetBuilder, BoxesFromTheBaseWidenedStemsAndPatchesLast) {
  FakeFont own("own", 1);
  giveAll(own);
  CharSet base = baseSet();
  CellGlyph drawn{};
  drawn[4] = 0x3C;
  GlyphPatches patches{{'A', drawn}, {201, drawn}};
  CharSetRecipe recipe{{&own}, &base, false};
  recipe.boxesFromBase = true;
  recipe.widenStems = true;
  recipe.patches = &patches;
  BuiltCharSet built = buildCharSet(recipe);
  for (int code : {176, 219, 223}) EXPECT_EQ(glyphOf(built.set, code), glyphOf(base, code)) << code;
  // Symbols stay the font's own, widened as its letters are.
  EXPECT_EQ(glyphOf(built.set, 1), widenStems(own.glyphFor(cp437ToExactUnicode(1))));
  EXPECT_EQ(glyphOf(built.set, 'B'), widenStems(own.glyphFor(U'B')));
  // Patches win over the fonts and the base, and are not widened.
  EXPECT_EQ(glyphOf(built.set, 'A'), drawn);
  EXPECT_EQ(glyphOf(built.set, 201), drawn);
}

}  // namespace
}  // namespace tuvonel::fontconv
