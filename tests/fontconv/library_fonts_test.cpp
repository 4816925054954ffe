// Checks the character sets the build made: the built-in one compiled into
// the program and the .FNT files of the library folder.
#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "console/machine/default_charset.h"
#include "ink_rows.h"
#include "tools/fontconv/cell_glyph.h"
#include "tools/fontconv/charset_files.h"
#include "tools/fontconv/cp437_unicode.h"
#include "tools/fontconv/psf_font.h"

namespace tuvonel::fontconv {
namespace {

enum class Kind { Console, Bitmap, Outline };

struct Set {
  std::string name;
  Kind kind;
  CharSet glyphs;
};

const std::vector<Set>& allSets() {
  static const std::vector<Set> sets = [] {
    std::vector<Set> s;
    CharSet builtin;
    std::copy(tuvonel::defaultCharSet().begin(), tuvonel::defaultCharSet().end(), builtin.begin());
    s.push_back({"built-in", Kind::Console, builtin});
    const std::pair<const char*, Kind> files[] = {
        {"BLOCK.FNT", Kind::Console},    {"ASCII.FNT", Kind::Bitmap},   {"COURIOR.FNT", Kind::Bitmap},
        {"COMPUTER.FNT", Kind::Outline}, {"ROMAN-1.FNT", Kind::Bitmap}, {"ANTIQUE.FNT", Kind::Outline},
        {"KIDS-2.FNT", Kind::Outline},
    };
    for (const auto& [name, kind] : files)
      s.push_back({name, kind, readFntFile(std::string(TUVONEL_LIBRARY_DIR) + "/" + name)});
    return s;
  }();
  return sets;
}

using testing::firstInkRow;
using testing::lastInkRow;

// Separate runs of set bits.
int strokesIn16(std::uint16_t bits) { return std::popcount(static_cast<unsigned>(bits & ~(bits >> 1))); }
int strokesIn(std::uint8_t row) { return strokesIn16(row); }

TEST(LibraryFonts, FilesAreWholeCharacterSets) {
  for (const char* name :
       {"BLOCK.FNT", "KIDS-2.FNT", "ROMAN-1.FNT", "ANTIQUE.FNT", "COURIOR.FNT", "COMPUTER.FNT", "ASCII.FNT"}) {
    auto path = std::filesystem::path(TUVONEL_LIBRARY_DIR) / name;
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    EXPECT_EQ(std::filesystem::file_size(path), 4096u) << name;
  }
  for (const char* notice : {"console-setup-linux.txt", "xfonts-efont-unicode.txt", "fonts-ocr-a.txt",
                             "xfonts-75dpi.txt", "fonts-ebgaramond.txt", "fonts-comic-neue.txt", "FONTS.txt"}) {
    auto path = std::filesystem::path(TUVONEL_LIBRARY_DIR) / "licences" / notice;
    EXPECT_TRUE(std::filesystem::exists(path) && std::filesystem::file_size(path) > 0) << path;
  }
}

TEST(LibraryFonts, OnlyTheBlankCodesAreBlank) {
  for (const auto& s : allSets())
    for (int code = 0; code < kGlyphCount; ++code) {
      bool blank = code == 0 || code == 32 || code == 255;
      EXPECT_EQ(isBlank(glyphOf(s.glyphs, code)), blank) << s.name << " code " << code;
    }
}

TEST(LibraryFonts, CellGraphicsMeetTheCellEdges) {
  for (const auto& s : allSets()) {
    SCOPED_TRACE(s.name);
    CellGlyph doubleLine = glyphOf(s.glyphs, 205);  // ═
    std::uint16_t lines = 0;
    for (int r = 0; r < kCellHeight; ++r) {
      EXPECT_TRUE(doubleLine[r] == 0 || doubleLine[r] == 0xFF) << "═ rows run from column 0 to column 7";
      lines |= static_cast<std::uint16_t>((doubleLine[r] != 0) << r);
    }
    EXPECT_EQ(strokesIn16(lines), 2) << "═ has two lines";

    CellGlyph corner = glyphOf(s.glyphs, 201);  // ╔
    EXPECT_EQ(corner[0], 0) << "╔ does not go up";
    EXPECT_EQ(strokesIn(corner[kCellHeight - 1]), 2) << "╔ goes down to the bottom edge in two lines";
    std::uint16_t rightColumn = 0, leftColumn = 0;
    for (int r = 0; r < kCellHeight; ++r) {
      rightColumn |= static_cast<std::uint16_t>((corner[r] & 0x01) << r);
      leftColumn |= static_cast<std::uint16_t>(((corner[r] & 0x80) >> 7) << r);
    }
    EXPECT_EQ(strokesIn16(rightColumn), 2) << "╔ reaches the right edge in two lines";
    EXPECT_EQ(leftColumn, 0) << "╔ does not reach the left edge";

    CellGlyph vertical = glyphOf(s.glyphs, 186);  // ║
    for (auto row : vertical) EXPECT_EQ(row, vertical[0]) << "║ runs top to bottom";

    for (auto row : glyphOf(s.glyphs, 219)) EXPECT_EQ(row, 0xFF) << "█ is solid";
  }
}

TEST(LibraryFonts, LettersShareTheBaseline) {
  for (const auto& s : allSets()) {
    SCOPED_TRACE(s.name);
    for (char c : {'E', 'x', 'A', 'o'})
      EXPECT_EQ(lastInkRow(glyphOf(s.glyphs, c)), kBaselineRow - 1) << c << " stands on the baseline";
    for (char c : {'p', 'g', 'y'}) EXPECT_GT(lastInkRow(glyphOf(s.glyphs, c)), kBaselineRow) << c;
    // Accented capitals keep their letter on the baseline and their accent
    // inside the cell, never below the top of the plain letter. (Some fonts
    // draw them shorter, accent and all within the capital height.)
    const std::pair<int, char> accented[] = {{144, 'E'}, {143, 'A'}, {165, 'N'}};  // É Å Ñ
    for (auto [code, plain] : accented) {
      CellGlyph g = glyphOf(s.glyphs, code), p = glyphOf(s.glyphs, plain);
      EXPECT_EQ(lastInkRow(g), kBaselineRow - 1) << code;
      EXPECT_NE(g, p) << code << " has an accent";
      EXPECT_LE(firstInkRow(g), firstInkRow(p)) << code << " has its accent on top";
    }
  }
}

int dotsIn(const CellGlyph& g) {
  int n = 0;
  for (auto row : g) n += std::popcount(static_cast<unsigned>(row));
  return n;
}

int dotsApart(const CellGlyph& a, const CellGlyph& b) {
  int n = 0;
  for (int r = 0; r < kCellHeight; ++r) n += std::popcount(static_cast<unsigned>(a[r] ^ b[r]));
  return n;
}

// Characters a reader tells apart by a few dots only. Each must differ from
// every other of its group by at least this many dots: a stroke, a tail or
// a serif, not a stray pixel.
constexpr int kConfusableDots = 4;
const char* const kConfusableGroups[] = {"0O", "1lI|", ".,", ":;", "mn", "MN", "VW", "-_", "'\"`", "({", "[]", "5S",
                                         "8B", "2Z",
                                         // the hex digits a reader of listings tells apart
                                         "EF", "CG", "D0", "DO", "B8",
                                         // and the letters of running text
                                         "hb", "nh", "rn", "uv", "vy", "ao", "ce", "gq"};

// The library's seven fonts; the built-in set is the adapter's own, kept as
// its source draws it (its l and I differ by one serif dot).
TEST(LibraryFonts, ConfusableCharactersDifferEnoughToSee) {
  for (const auto& s : allSets()) {
    if (s.name == "built-in") continue;
    for (std::string group : kConfusableGroups)
      for (std::size_t i = 0; i < group.size(); ++i)
        for (std::size_t j = i + 1; j < group.size(); ++j)
          EXPECT_GE(dotsApart(glyphOf(s.glyphs, group[i]), glyphOf(s.glyphs, group[j])), kConfusableDots)
              << s.name << ": '" << group[i] << "' and '" << group[j] << "'";
  }
}

// Letters that reach below the baseline in some face or other.
bool mayDescend(char c) { return std::string_view("gjpqyQJ").find(c) != std::string_view::npos; }

TEST(LibraryFonts, LettersStandOnOneBaselineWithOneXHeightUnclipped) {
  for (const auto& s : allSets()) {
    SCOPED_TRACE(s.name);
    const int xHeight = firstInkRow(glyphOf(s.glyphs, 'x'));
    const int capHeight = firstInkRow(glyphOf(s.glyphs, 'H'));
    for (char c = 'A'; c <= 'z'; ++c) {
      if (!std::isalpha(static_cast<unsigned char>(c))) continue;
      CellGlyph g = glyphOf(s.glyphs, c);
      // Ink in the top or bottom row is ink the cell cut off.
      EXPECT_GE(firstInkRow(g), 1) << "'" << c << "' reaches the top edge";
      EXPECT_LE(lastInkRow(g), kCellHeight - 2) << "'" << c << "' reaches the bottom edge";
      if (mayDescend(c)) {
        EXPECT_GE(lastInkRow(g), kBaselineRow - 1) << "'" << c << "'";
      } else {
        EXPECT_EQ(lastInkRow(g), kBaselineRow - 1) << "'" << c << "' stands on the baseline";
      }
      if (std::string_view("acemnorsuvwxz").find(c) != std::string_view::npos) {
        EXPECT_NEAR(firstInkRow(g), xHeight, 1) << "'" << c << "' is as high as 'x'";
      }
      if (std::isupper(static_cast<unsigned char>(c)) && c != 'Q' && c != 'J') {
        EXPECT_NEAR(firstInkRow(g), capHeight, 1) << "'" << c << "' is as high as 'H'";
      }
    }
  }
}

// Lit dots per letter, the built-in set's being 1: a set far below it draws
// one-dot hairlines beside the others' two-dot stems, one far above it blots.
constexpr double kLightestWeight = 0.8, kHeaviestWeight = 1.3;

double meanLetterDots(const CharSet& set) {
  int dots = 0, letters = 0;
  for (int c = 'A'; c <= 'z'; ++c)
    if (std::isalpha(c)) dots += dotsIn(glyphOf(set, c)), ++letters;
  return static_cast<double>(dots) / letters;
}

TEST(LibraryFonts, StrokeWeightIsNearTheBuiltInSets) {
  const double builtin = meanLetterDots(allSets().front().glyphs);
  for (const auto& s : allSets()) {
    double weight = meanLetterDots(s.glyphs) / builtin;
    EXPECT_GE(weight, kLightestWeight) << s.name << " draws " << meanLetterDots(s.glyphs) << " dots a letter";
    EXPECT_LE(weight, kHeaviestWeight) << s.name << " draws " << meanLetterDots(s.glyphs) << " dots a letter";
  }
}

// The box drawing, shades and blocks are the built-in set's in every set, so
// frames drawn in any font join, and the ninth column continues them.
TEST(LibraryFonts, CellGraphicsAreTheBuiltInSets) {
  const CharSet& builtin = allSets().front().glyphs;
  for (const auto& s : allSets())
    for (int code = 176; code <= 223; ++code)
      EXPECT_EQ(glyphOf(s.glyphs, code), glyphOf(builtin, code)) << s.name << " code " << code;
}

TEST(LibraryFonts, OutlineLettersAreSizedAndCentred) {
  for (const auto& s : allSets()) {
    if (s.kind != Kind::Outline) continue;
    SCOPED_TRACE(s.name);
    // Capital H about 10 pixels above the baseline (a blackletter H also
    // reaches below it).
    int height = kBaselineRow - firstInkRow(glyphOf(s.glyphs, 'H'));
    EXPECT_GE(height, 9);
    EXPECT_LE(height, 11);
    for (int c = 33; c < 127; ++c) {
      std::uint8_t all = 0;
      for (auto row : glyphOf(s.glyphs, c)) all |= row;
      EXPECT_EQ(all & 1, 0) << "'" << char(c) << "' leaves the last column free";
      int left = std::countl_zero(all), right = std::countr_zero(all);
      EXPECT_TRUE(right == left || right == left + 1) << "'" << char(c) << "' is centred";
    }
  }
}

TEST(LibraryFonts, EverySetLooksDifferent) {
  const auto& sets = allSets();
  for (std::size_t i = 0; i < sets.size(); ++i)
    for (std::size_t j = i + 1; j < sets.size(); ++j) {
      EXPECT_NE(sets[i].glyphs, sets[j].glyphs) << sets[i].name << " = " << sets[j].name;
      int differ = 0, letters = 0;
      for (int c = 0; c < 128; ++c)
        if (std::isalpha(c)) {
          ++letters;
          differ += glyphOf(sets[i].glyphs, c) != glyphOf(sets[j].glyphs, c);
        }
      EXPECT_GT(differ, letters / 2) << sets[i].name << " and " << sets[j].name << " share letters";
    }
}

// The console-font sets hold their fonts' glyphs unchanged, gaps and
// look-alike lookups included.
TEST(LibraryFonts, ConsoleSetsHoldTheirFontsGlyphs) {
  struct Source {
    const char* set;
    const char* full;
    const char* gaps;
  };
  const Source sources[] = {{"built-in", TUVONEL_FONT_VGA_FULL, TUVONEL_FONT_VGA_UNI2},
                            {"BLOCK.FNT", TUVONEL_FONT_TERMINUS_FULL, TUVONEL_FONT_TERMINUS_UNI2}};
  struct Expect {
    int code;
    char32_t c;
    bool fromGaps;
  };
  // Not the box drawing: every set takes that from the built-in one.
  const Expect expects[] = {{65, U'A', false},   {130, 0x00E9, false}, {225, 0x00DF, false}, {1, 0x263A, false},
                            {16, 0x25B6, false}, {17, 0x25C0, false},  {134, 0x00E5, true},  {143, 0x00C5, true}};
  for (const auto& src : sources) {
    const Set* set = nullptr;
    for (const auto& s : allSets())
      if (s.name == src.set) set = &s;
    ASSERT_NE(set, nullptr);
    PsfFont full = loadPsfFile(src.full), gaps = loadPsfFile(src.gaps);
    for (const auto& e : expects) {
      const PsfFont& font = e.fromGaps ? gaps : full;
      ASSERT_FALSE(full.glyphFor(cp437ToExactUnicode(e.code)) && e.fromGaps) << "not a gap any more";
      auto g = font.glyphFor(e.c);
      ASSERT_TRUE(g) << src.set << " code " << e.code;
      CellGlyph want{};
      std::copy(font.glyphs[*g].begin(), font.glyphs[*g].end(), want.begin());
      EXPECT_EQ(glyphOf(set->glyphs, e.code), want) << src.set << " code " << e.code;
    }
  }
}

}  // namespace
}  // namespace tuvonel::fontconv
