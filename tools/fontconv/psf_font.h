#pragma once
// The Linux console's PC Screen Font formats, version 1 and 2: a header, the
// glyph bitmaps, and optionally a table saying which Unicode characters (and
// character sequences) each glyph shows.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace tuvonel::fontconv {

struct PsfFont {
  int width = 0;
  int height = 0;
  int bytesPerRow = 0;
  // glyphs[i] holds height rows of bytesPerRow bytes, leftmost pixel in bit 7.
  std::vector<std::vector<std::uint8_t>> glyphs;
  bool hasUnicodeTable = false;
  // First glyph listed for each single character.
  std::unordered_map<char32_t, int> glyphForChar;
  // Per glyph, the multi-character sequences it also stands for (a base letter
  // followed by combining marks); they never count as single characters.
  std::vector<std::vector<std::u32string>> sequences;

  // The glyph for `c`; fonts without a table map glyph position = code.
  std::optional<int> glyphFor(char32_t c) const;
  // Pixel (x, y) of glyph `g`.
  bool pixel(int g, int x, int y) const;
};

// Throws std::runtime_error on bytes that are not a well-formed PSF font.
PsfFont parsePsf(std::span<const std::uint8_t> bytes);

// Reads a .psf or .psf.gz file.
PsfFont loadPsfFile(const std::string& path);

}  // namespace tuvonel::fontconv
