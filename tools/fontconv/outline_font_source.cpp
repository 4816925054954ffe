#include "tools/fontconv/outline_font_source.h"

#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "tools/fontconv/cell_placement.h"

namespace tuvonel::fontconv {
namespace {

// Sub-pixel pen offsets (26.6) tried per glyph: unhinted stems straddle
// pixel edges, and one of these usually lands them on whole pixels.
constexpr FT_Pos kPenOffsets[] = {0, 16, 32, 48};
constexpr int kMaxNarrowings = 12;
// Outline glyphs keep the cell's last column free, as the screen fonts do,
// so that neighbouring letters do not run together.
constexpr int kInkWidth = kCellWidth - 1;

}  // namespace

double emPixelsFor(int pixels, long outlineHeight, int unitsPerEm) {
  if (outlineHeight <= 0) throw std::invalid_argument("reference glyph has no height");
  return static_cast<double>(pixels) * unitsPerEm / static_cast<double>(outlineHeight);
}

OutlineFontSource::OutlineFontSource(const std::string& path, std::string name, const SourceOptions& options)
    : face_(path), name_(std::move(name)), options_(options) {
  FT_Face f = face_.face();
  if (FT_Load_Char(f, 'H', FT_LOAD_NO_SCALE) || f->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
    throw std::runtime_error(path + ": no outline for capital H to size the font by");
  FT_BBox box;
  FT_Outline_Get_CBox(&f->glyph->outline, &box);
  // Its height above the baseline: blackletter capitals reach below it.
  emPixels_ = emPixelsFor(options_.capHeight, box.yMax, f->units_per_EM);
  setSize(1.0);
}

bool OutlineFontSource::loadAndRender(FT_UInt index, FT_Int32 flags) {
  FT_Face f = face_.face();
  if (FT_Load_Glyph(f, index, flags | FT_LOAD_NO_BITMAP)) return false;
  FT_Outline& outline = f->glyph->outline;
  if (options_.emboldenX > 0 || options_.emboldenY > 0) {
    auto x = static_cast<FT_Pos>(std::lround(options_.emboldenX * 64));
    auto y = static_cast<FT_Pos>(std::lround(options_.emboldenY * 64));
    FT_Outline_EmboldenXY(&outline, x, y);
    // The outline grew on every side; lift it back onto the baseline.
    FT_Outline_Translate(&outline, 0, y / 2);
  }
  return FT_Render_Glyph(f->glyph, FT_RENDER_MODE_NORMAL) == 0;
}

InkBitmap OutlineFontSource::renderCrispest(FT_UInt index, double xScale) {
  FT_Face f = face_.face();
  if (options_.hinting == Hinting::Auto) {
    // The hinter sees the narrowed grid, so it snaps stems in it.
    setSize(xScale);
    InkBitmap grey;
    if (loadAndRender(index, FT_LOAD_FORCE_AUTOHINT | FT_LOAD_TARGET_MONO)) grey = inkFromSlot(f->glyph);
    setSize(1.0);
    return grey;
  }
  InkBitmap best;
  long bestScore = -1;
  for (FT_Pos dx : kPenOffsets) {
    FT_Matrix m{static_cast<FT_Fixed>(std::lround(xScale * 65536)), 0, 0, 0x10000};
    FT_Vector delta{dx, 0};
    FT_Set_Transform(f, &m, &delta);
    if (!loadAndRender(index, FT_LOAD_NO_HINTING)) continue;
    InkBitmap grey = inkFromSlot(f->glyph);
    long score = ambiguity(grey);
    if (bestScore < 0 || score < bestScore) best = std::move(grey), bestScore = score;
  }
  FT_Set_Transform(f, nullptr, nullptr);
  return best;
}

void OutlineFontSource::setSize(double xScale) {
  // 72 dpi makes points equal pixels.
  auto height = static_cast<FT_F26Dot6>(std::lround(emPixels_ * 64));
  auto width = static_cast<FT_F26Dot6>(std::lround(emPixels_ * xScale * 64));
  if (FT_Set_Char_Size(face_.face(), width, height, 72, 72)) throw std::runtime_error(name_ + ": cannot set size");
}

FT_UInt OutlineFontSource::glyphIndex(char32_t c) {
  FT_Face f = face_.face();
  // Lining figures where the face's own are old-style: a one that looks like
  // a dotless i, a zero like an o, have no place in a programming text.
  static const char* const kLiningFigures[] = {"zero.lnum", "one.lnum", "two.lnum",   "three.lnum", "four.lnum",
                                               "five.lnum", "six.lnum", "seven.lnum", "eight.lnum", "nine.lnum"};
  if (c >= U'0' && c <= U'9' && FT_HAS_GLYPH_NAMES(f))
    if (FT_UInt lining = FT_Get_Name_Index(f, kLiningFigures[c - U'0'])) return lining;
  return FT_Get_Char_Index(f, c);
}

std::optional<CellGlyph> OutlineFontSource::glyph(char32_t c) {
  FT_UInt index = glyphIndex(c);
  if (index == 0) return std::nullopt;

  double xScale = 1.0;
  InkBitmap ink;
  for (int attempt = 0; attempt <= kMaxNarrowings; ++attempt) {
    ink = cropToInk(threshold(renderCrispest(index, xScale), options_.threshold));
    if (ink.width <= kInkWidth) break;
    // Aim a little under: thresholding rounds widths up.
    xScale *= (kInkWidth - 0.5) / ink.width;
  }
  if (ink.empty()) return std::nullopt;
  // A narrow glyph drawn wider, up to the stretch allowed, fills the cell as
  // a screen font's letters do; kept only when it still fits.
  if (xScale == 1.0 && options_.maxStretch > 1.0 && ink.width > 1 && ink.width < kInkWidth - 1) {
    double wider = std::min(options_.maxStretch, (kInkWidth - 0.5) / ink.width);
    InkBitmap stretched = cropToInk(threshold(renderCrispest(index, wider), options_.threshold));
    if (!stretched.empty() && stretched.width <= kInkWidth - 1) ink = std::move(stretched);
  }
  // The bottom row stays free, as the screen fonts keep it, so that a
  // descender never meets the accent of a capital in the line below; the
  // top row is for those accents only, so tall ascenders lose a stem row.
  Placement how;
  how.firstRow = c < 0x80 ? 1 : 0;
  how.lastRow = kCellHeight - 2;
  return placeInCell(ink, how);
}

}  // namespace tuvonel::fontconv
