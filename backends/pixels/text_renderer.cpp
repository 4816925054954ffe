#include "backends/pixels/text_renderer.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace tuvonel::pixels {
namespace {

// Four pixels at once (GCC and Clang vector types: SSE2 on x86-64, NEON on
// ARM, plain code elsewhere).
using Quad = std::uint32_t __attribute__((vector_size(16)));

// For every glyph row byte, masks that are all ones where a dot is lit,
// dots 1-4 and 5-8: a pixel is then background ^ ((foreground ^
// background) & mask), with no branch per dot. 8 KiB, built once.
struct RowMasks {
  Quad left, right;
};

const std::array<RowMasks, 256>& rowMasks() {
  static const std::array<RowMasks, 256> masks = [] {
    std::array<RowMasks, 256> m{};
    for (int byte = 0; byte < 256; ++byte)
      for (int dot = 0; dot < 4; ++dot) {
        m[byte].left[dot] = (byte >> (7 - dot)) & 1 ? 0xFFFFFFFFu : 0u;
        m[byte].right[dot] = (byte >> (3 - dot)) & 1 ? 0xFFFFFFFFu : 0u;
      }
    return m;
  }();
  return masks;
}

// The codes whose ninth dot column repeats the eighth.
constexpr bool extendsIntoNinthColumn(std::uint8_t code) { return code >= 0xC0 && code <= 0xDF; }

// One cell of a text row, resolved to what its dots need.
struct CellInk {
  Quad background;
  Quad difference;             // foreground ^ background
  const std::uint8_t* glyph;   // its 16 row bytes
  std::uint32_t ninthDotMask;  // 1 when the ninth dot repeats the eighth
};

}  // namespace

void renderText(const Page& page, const Palette& palette, const CharGenerator& glyphs, BlinkPhase blink,
                Picture& into) {
  renderRows(page, palette, glyphs, blink, 0, kRows, into);
}

void renderRows(const Page& page, const Palette& palette, const CharGenerator& glyphs, BlinkPhase blink, int first,
                int count, Picture& into) {
  renderRowsTo(page, palette, glyphs, blink, first, count,
               into.pixels.data() + static_cast<std::size_t>(first) * kCellHeight * kPictureWidth);
}

void renderRowsTo(const Page& page, const Palette& palette, const CharGenerator& glyphs, BlinkPhase blink, int first,
                  int count, std::uint32_t* out) {
  renderCellsTo(page, palette, glyphs, blink, first, count, 0, kColumns, out);
}

void renderCells(const Page& page, const Palette& palette, const CharGenerator& glyphs, BlinkPhase blink, int first,
                 int count, int firstColumn, int columns, Picture& into) {
  renderCellsTo(page, palette, glyphs, blink, first, count, firstColumn, columns,
                into.pixels.data() + static_cast<std::size_t>(first) * kCellHeight * kPictureWidth);
}

void renderCellsTo(const Page& page, const Palette& palette, const CharGenerator& glyphs, BlinkPhase blink, int first,
                   int count, int firstColumn, int columns, std::uint32_t* out) {
  std::array<std::uint32_t, 16> colours;
  for (int i = 0; i < 16; ++i) colours[i] = packRgba(palette.colourOf(i));
  const bool blinkingHidden = blink == BlinkPhase::hidden;
  const auto& masks = rowMasks();

  std::array<CellInk, kColumns> row;
  const std::ptrdiff_t skipped = static_cast<std::ptrdiff_t>(kColumns - columns) * kCellWidth;
  out += static_cast<std::ptrdiff_t>(firstColumn) * kCellWidth;
  for (int textRow = first; textRow < first + count; ++textRow) {
    for (int column = 0; column < columns; ++column) {
      const Cell cell = page.cells[static_cast<std::size_t>(textRow * kColumns + firstColumn + column)];
      const std::uint32_t background = colours[cell.background()];
      std::uint32_t foreground = colours[cell.foreground()];
      if (cell.blinks() && blinkingHidden) foreground = background;
      const std::uint32_t difference = foreground ^ background;
      row[column] = CellInk{Quad{background, background, background, background},
                            Quad{difference, difference, difference, difference},
                            glyphs.rows.data() + cell.code * kGlyphRows, extendsIntoNinthColumn(cell.code) ? 1u : 0u};
    }
    for (int line = 0; line < kCellHeight; ++line) {
      for (int column = 0; column < columns; ++column) {
        const CellInk& ink = row[static_cast<std::size_t>(column)];
        const std::uint8_t bits = ink.glyph[line];
        const RowMasks& m = masks[bits];
        const Quad left = ink.background ^ (ink.difference & m.left);
        const Quad right = ink.background ^ (ink.difference & m.right);
        std::memcpy(out, &left, sizeof left);
        std::memcpy(out + 4, &right, sizeof right);
        out[8] = ink.background[0] ^ (ink.difference[0] & (0u - (bits & ink.ninthDotMask)));
        out += kCellWidth;
      }
      out += skipped;
    }
  }
}

}  // namespace tuvonel::pixels
