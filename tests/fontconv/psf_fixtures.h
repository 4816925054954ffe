#pragma once
// Builds small PSF1 and PSF2 fonts byte by byte, so the reader's tests can
// state exactly what a file holds.
#include <cstdint>
#include <string>
#include <vector>

namespace tuvonel::fontconv::test {

using Bytes = std::vector<std::uint8_t>;

// Glyph g of a fixture font: every row byte is g + 1, so glyphs are told
// apart by their first byte.
inline std::uint8_t fixtureRow(int g) { return static_cast<std::uint8_t>(g + 1); }

// A PSF1 font of `count` (256 or 512) 8-pixel glyphs `height` rows tall.
// `table`, if not empty, is the raw unicode table as 16-bit entries
// (0xFFFE starts a sequence, 0xFFFF ends a glyph's entry).
inline Bytes psf1(int count, int height, const std::vector<std::uint16_t>& table) {
  std::uint8_t mode = (count == 512 ? 0x01 : 0x00) | (table.empty() ? 0x00 : 0x02);
  Bytes b = {0x36, 0x04, mode, static_cast<std::uint8_t>(height)};
  for (int g = 0; g < count; ++g) b.insert(b.end(), height, fixtureRow(g));
  for (auto u : table) b.push_back(u & 0xFF), b.push_back(u >> 8);
  return b;
}

// A PSF1 table giving each glyph the listed entries: plain characters; a
// string of more than one character is written as a sequence.
inline std::vector<std::uint16_t> psf1Table(int count, const std::vector<std::vector<std::u16string>>& perGlyph) {
  std::vector<std::uint16_t> t;
  for (int g = 0; g < count; ++g) {
    if (g < static_cast<int>(perGlyph.size())) {
      for (const auto& e : perGlyph[g])
        if (e.size() == 1) t.push_back(e[0]);
      for (const auto& e : perGlyph[g])
        if (e.size() > 1) {
          t.push_back(0xFFFE);
          t.insert(t.end(), e.begin(), e.end());
        }
    }
    t.push_back(0xFFFF);
  }
  return t;
}

inline void put32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A PSF2 font; each glyph's rows hold fixtureRow(g) in every byte. `table`
// is the raw UTF-8 table (0xFE starts a sequence, 0xFF ends an entry).
inline Bytes psf2(int count, int width, int height, const std::string& table, std::uint32_t headerSize = 32) {
  int bytesPerRow = (width + 7) / 8;
  Bytes b;
  put32(b, 0x864ab572);
  put32(b, 0);
  put32(b, headerSize);
  put32(b, table.empty() ? 0 : 1);
  put32(b, static_cast<std::uint32_t>(count));
  put32(b, static_cast<std::uint32_t>(bytesPerRow * height));
  put32(b, static_cast<std::uint32_t>(height));
  put32(b, static_cast<std::uint32_t>(width));
  b.resize(headerSize, 0);
  for (int g = 0; g < count; ++g) b.insert(b.end(), bytesPerRow * height, fixtureRow(g));
  b.insert(b.end(), table.begin(), table.end());
  return b;
}

}  // namespace tuvonel::fontconv::test
