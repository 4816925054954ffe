#pragma once
// A page of text drawn in a character set as a screen shows it (9-dot cells,
// the ninth column blank), enlarged and softened the way a photograph of a
// monitor would be, for an OCR engine to read; and how much of the text it
// read back right.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/fontconv/cell_glyph.h"

namespace tuvonel::fontconv::testing {

struct GreyImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> px;  // 0 black ink .. 255 white paper
};

// `lines` in code page 437 bytes, dark on white, each dot `scale` x `scale`
// pixels, then a 3x3 binomial blur.
GreyImage drawPage(const CharSet& set, const std::vector<std::string>& lines, int scale);

// Binary PGM, which the OCR engine reads.
void writePgm(const std::string& path, const GreyImage& image);

// Share of `truth`'s characters read right: 1 - edit distance / length,
// after both sides are reduced to single spaces and single line ends and
// typographic quotes and dashes are taken as their ASCII forms.
double characterAccuracy(const std::string& truth, const std::string& read);

}  // namespace tuvonel::fontconv::testing
