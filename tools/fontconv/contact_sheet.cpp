/*
 * Measures first and paints second. Geometry turns the glyph scale into the pixel sizes of a
 * panel, the longest wrapped source text sets one height for the whole sheet, and the panels are
 * then painted row by row into a single image. Labels and sample glyphs go through the same
 * drawGlyph, so the label font is just another CharSet.
 */
#include "tools/fontconv/contact_sheet.h"

#include <algorithm>

namespace tuvonel::fontconv {
namespace {

constexpr int kMargin = 20;

// Sizes of one panel at a given glyph scale.
struct Geometry {
  // Members are initialised in this order, and later ones are computed from earlier ones, so
  // glyphW and glyphH must stay ahead of gridW and gridH, and panelW must stay last. At scale 2 a
  // glyph is 16x32, the grid 256x512 and panelW 12 + 256 + 20 = 288.
  int scale, glyphW, glyphH, indexW, gridW, gridH, titleH, sourceLineH, panelW;
  explicit Geometry(int s)
      : scale(s),
        glyphW(kCellWidth * s),
        glyphH(kCellHeight * s),
        indexW(kCellWidth + 4),
        gridW(16 * glyphW),
        gridH(16 * glyphH),
        titleH(kCellHeight * 2 + 4),
        sourceLineH(kCellHeight + 2),
        panelW(indexW + gridW + kMargin) {}
  int panelH(int sourceLines) const { return titleH + sourceLines * sourceLineH + 4 + kCellHeight + gridH + kMargin; }
};

constexpr Rgb kPaper{255, 255, 255};
constexpr Rgb kCellA{232, 236, 244};
constexpr Rgb kCellB{246, 247, 250};
constexpr Rgb kInk{16, 20, 60};
constexpr Rgb kLabel{0, 0, 0};
constexpr Rgb kFaint{120, 120, 140};

void drawGlyph(RgbImage& img, const CharSet& set, int code, int x, int y, int scale, Rgb ink) {
  for (int row = 0; row < kCellHeight; ++row)
    for (int col = 0; col < kCellWidth; ++col)
      if (set[code * kCellHeight + row] & (0x80 >> col))
        img.fillRect(x + col * scale, y + row * scale, scale, scale, ink);
}

// Text in the label font; characters outside ASCII are not needed here.
void drawText(RgbImage& img, const CharSet& font, const std::string& text, int x, int y, int scale, Rgb ink) {
  // Unsigned, so that a byte above 127 indexes the upper half of the font instead of becoming a
  // negative code.
  for (unsigned char ch : text) {
    drawGlyph(img, font, ch, x, y, scale, ink);
    x += kCellWidth * scale;
  }
}

char hexDigit(int v) { return static_cast<char>(v < 10 ? '0' + v : 'A' + v - 10); }

// The source text broken after " + " so that each line fits `columns`.
std::vector<std::string> wrapSource(const std::string& text, int columns) {
  std::vector<std::string> lines(1);
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t next = text.find(" + ", at);
    std::string piece = text.substr(at, next == std::string::npos ? std::string::npos : next + 3 - at);
    // The check for an empty line lets a piece longer than `columns` stand on a line of its own
    // without an empty one before it. With 10 columns, "a.pcf + b.ttf" splits into pieces of 8 and
    // 5 characters; 13 is too many, so b.ttf starts a second line.
    if (!lines.back().empty() && static_cast<int>(lines.back().size() + piece.size()) > columns) lines.emplace_back();
    lines.back() += piece;
    at = next == std::string::npos ? text.size() : next + 3;
  }
  return lines;
}

void drawPanel(RgbImage& img, const Geometry& g, const SheetEntry& e, const CharSet& font, int sourceLines, int px,
               int py) {
  drawText(img, font, e.title, px + g.indexW, py, 2, kLabel);
  auto lines = wrapSource(e.source, g.gridW / kCellWidth);
  for (std::size_t i = 0; i < lines.size(); ++i)
    drawText(img, font, lines[i], px + g.indexW, py + g.titleH + static_cast<int>(i) * g.sourceLineH, 1, kFaint);
  // Uses the sheet-wide `sourceLines`, not this panel's own count, so that grids in one row start
  // at the same height. The extra kCellHeight is room for the column digits.
  int gx = px + g.indexW, gy = py + g.titleH + sourceLines * g.sourceLineH + 4 + kCellHeight;
  for (int i = 0; i < 16; ++i) {
    drawGlyph(img, font, hexDigit(i), gx + i * g.glyphW + (g.glyphW - kCellWidth) / 2, gy - kCellHeight, 1, kFaint);
    drawGlyph(img, font, hexDigit(i), px, gy + i * g.glyphH + (g.glyphH - kCellHeight) / 2, 1, kFaint);
  }
  for (int code = 0; code < kGlyphCount; ++code) {
    int r = code / 16, c = code % 16;
    int x = gx + c * g.glyphW, y = gy + r * g.glyphH;
    img.fillRect(x, y, g.glyphW, g.glyphH, (r + c) % 2 ? kCellA : kCellB);
    drawGlyph(img, e.set, code, x, y, g.scale, kInk);
  }
}

}  // namespace

RgbImage renderContactSheet(const std::vector<SheetEntry>& entries, const CharSet& labelFont,
                            const SheetLayout& layout) {
  Geometry g(std::max(1, layout.scale));
  // An empty list would give 0 columns and a division by zero below; at least 1 is kept. The row
  // count rounds up: 5 entries in 4 columns take (5 + 3) / 4 = 2 rows.
  int columns = std::max(1, std::min<int>(layout.columns, static_cast<int>(entries.size())));
  int rows = (static_cast<int>(entries.size()) + columns - 1) / columns;
  int sourceLines = 1;
  for (const auto& e : entries)
    sourceLines = std::max(sourceLines, static_cast<int>(wrapSource(e.source, g.gridW / kCellWidth).size()));
  int panelH = g.panelH(sourceLines);
  RgbImage img(kMargin + columns * g.panelW, kMargin + rows * panelH, kPaper);
  for (std::size_t i = 0; i < entries.size(); ++i)
    drawPanel(img, g, entries[i], labelFont, sourceLines, kMargin + static_cast<int>(i % columns) * g.panelW,
              kMargin + static_cast<int>(i / columns) * panelH);
  return img;
}

}  // namespace tuvonel::fontconv
