/*
 * Turns patch text into a map from character code to glyph, in a line-by-line loop with two
 * states: while the code is negative a header line is awaited, otherwise each line is a row of
 * that code's glyph. A glyph enters the map only once its last row is read, and the first fault
 * throws.
 */
#include "tools/fontconv/glyph_patches.h"

#include <sstream>
#include <stdexcept>

#include "tools/fontconv/file_bytes.h"

namespace tuvonel::fontconv {
namespace {

// Returns -1 for anything that is not a code. The three-digit limit keeps std::stoi in range, and
// 256 to 999 then fail the comparison.
int codeOf(const std::string& line) {
  if (line.size() == 3 && line.front() == '\'' && line.back() == '\'') return static_cast<unsigned char>(line[1]);
  if (line.empty() || line.size() > 3 || line.find_first_not_of("0123456789") != std::string::npos) return -1;
  int code = std::stoi(line);
  return code < kGlyphCount ? code : -1;
}

}  // namespace

GlyphPatches parseGlyphPatches(const std::string& text, const std::string& fileName) {
  GlyphPatches patches;
  std::istringstream in(text);
  std::string line;
  int lineNo = 0, code = -1, row = 0;
  CellGlyph glyph{};
  auto fail = [&](const std::string& why) {
    throw std::runtime_error(fileName + ":" + std::to_string(lineNo) + ": " + why);
  };
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (code < 0) {
      // Blank and comment lines are skipped only between glyphs; inside one they fail the row
      // check.
      if (line.empty() || line.front() == '%') continue;
      code = codeOf(line);
      if (code < 0) fail("expected a character in quotes or a code 0-255, not \"" + line + "\"");
      if (patches.contains(code)) fail("code " + std::to_string(code) + " is patched twice");
      row = 0, glyph = {};
      continue;
    }
    if (line.size() != kCellWidth || line.find_first_not_of(".#") != std::string::npos)
      fail("a glyph row is 8 dots of '.' and '#'");
    // The leftmost dot is the high bit: "#......#" gives 0x81.
    for (int x = 0; x < kCellWidth; ++x)
      if (line[x] == '#') glyph[row] |= static_cast<std::uint8_t>(0x80 >> x);
    if (++row == kCellHeight) patches[code] = glyph, code = -1;
  }
  if (code >= 0) fail("the last glyph has " + std::to_string(row) + " of its 16 rows");
  return patches;
}

GlyphPatches readGlyphPatches(const std::string& path) {
  auto bytes = readFileBytes(path);
  return parseGlyphPatches(std::string(bytes.begin(), bytes.end()), path);
}

}  // namespace tuvonel::fontconv
