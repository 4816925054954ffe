#include "outline_font_source.h"

#include FT_OUTLINE_H

#include <cmath>
#include <stdexcept>

#include "cell_placement.h"

namespace fontconv {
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

OutlineFontSource::OutlineFontSource(const std::string& path, std::string name,
                                     const SourceOptions& options)
    : face_(path), name_(std::move(name)), options_(options) {
  FT_Face f = face_.face();
  if (FT_Load_Char(f, 'H', FT_LOAD_NO_SCALE) || f->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
    throw std::runtime_error(path + ": no outline for capital H to size the font by");
  FT_BBox box;
  FT_Outline_Get_CBox(&f->glyph->outline, &box);
  // Its height above the baseline: blackletter capitals reach below it.
  emPixels_ = emPixelsFor(options_.capHeight, box.yMax, f->units_per_EM);
  // 72 dpi makes points equal pixels.
  if (FT_Set_Char_Size(f, 0, static_cast<FT_F26Dot6>(std::lround(emPixels_ * 64)), 72, 72))
    throw std::runtime_error(path + ": cannot set size");
}

InkBitmap OutlineFontSource::renderCrispest(FT_UInt index, double xScale) {
  FT_Face f = face_.face();
  InkBitmap best;
  long bestScore = -1;
  for (FT_Pos dx : kPenOffsets) {
    FT_Matrix m{static_cast<FT_Fixed>(std::lround(xScale * 65536)), 0, 0, 0x10000};
    FT_Vector delta{dx, 0};
    FT_Set_Transform(f, &m, &delta);
    if (FT_Load_Glyph(f, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) ||
        FT_Render_Glyph(f->glyph, FT_RENDER_MODE_NORMAL))
      continue;
    InkBitmap grey = inkFromSlot(f->glyph);
    long score = ambiguity(grey);
    if (bestScore < 0 || score < bestScore) best = std::move(grey), bestScore = score;
  }
  FT_Set_Transform(f, nullptr, nullptr);
  return best;
}

std::optional<CellGlyph> OutlineFontSource::glyph(char32_t c) {
  FT_UInt index = FT_Get_Char_Index(face_.face(), c);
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
  return placeInCell(ink, Placement{});
}

}  // namespace fontconv
