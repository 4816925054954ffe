/*
 * Turns text into a picture for the OCR engine and scores what comes back. drawPage sets the
 * glyphs on a one-byte-per-dot page, enlarges it and blurs it, and writePgm stores the result.
 * characterAccuracy works on strings alone: it normalises both sides, then counts the edits
 * between them.
 */
#include "ocr_page.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <utility>

namespace tuvonel::fontconv::testing {
namespace {

constexpr int kScreenCellWidth = 9;
constexpr int kMarginCells = 2;

// Single spaces, no blank lines, no spaces at line ends, ASCII quotes and dashes.
std::string normalised(const std::string& text) {
  static const std::pair<std::string, std::string> typographic[] = {{"\u2018", "'"},  {"\u2019", "'"}, {"\u201C", "\""},
                                                                    {"\u201D", "\""}, {"\u2014", "-"}, {"\u2013", "-"},
                                                                    {"\uFB01", "fi"}, {"\uFB02", "fl"}};
  std::string s = text;
  // Each search starts again from the beginning; it ends because no replacement contains a
  // typographic form.
  for (const auto& [from, to] : typographic)
    for (std::size_t at; (at = s.find(from)) != std::string::npos;) s.replace(at, from.size(), to);
  std::string out;
  // A space is held back until the next visible character, so runs shrink to one and trailing ones
  // vanish. lineEnd starts true, which drops leading blanks: " a  b \n\n c" becomes "a b\nc".
  bool space = false, lineEnd = true;
  for (char c : s) {
    if (c == '\n') {
      if (!lineEnd) out += '\n';
      lineEnd = true, space = false;
    } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f') {
      space = !lineEnd;
    } else {
      if (space) out += ' ';
      out += c;
      space = false, lineEnd = false;
    }
  }
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

// Levenshtein distance in bytes, keeping one row of the table; diagonal saves the value above left
// before it is overwritten. "rn" read as "m" costs 2: one substitution and one deletion.
std::size_t editDistance(const std::string& a, const std::string& b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      std::size_t next = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
      diagonal = row[j];
      row[j] = next;
    }
  }
  return row[b.size()];
}

}  // namespace

GreyImage drawPage(const CharSet& set, const std::vector<std::string>& lines, int scale) {
  std::size_t longest = 0;
  for (const auto& l : lines) longest = std::max(longest, l.size());
  int columns = static_cast<int>(longest) + 2 * kMarginCells;
  int rows = static_cast<int>(lines.size()) + 2 * kMarginCells;
  int w = columns * kScreenCellWidth, h = rows * kCellHeight;
  std::vector<std::uint8_t> dots(static_cast<std::size_t>(w) * h, 255);
  for (std::size_t r = 0; r < lines.size(); ++r)
    for (std::size_t c = 0; c < lines[r].size(); ++c) {
      // The cast keeps codes above 127 from turning negative where char is signed.
      CellGlyph g = glyphOf(set, static_cast<std::uint8_t>(lines[r][c]));
      int x0 = (kMarginCells + static_cast<int>(c)) * kScreenCellWidth;
      int y0 = (kMarginCells + static_cast<int>(r)) * kCellHeight;
      for (int y = 0; y < kCellHeight; ++y)
        for (int x = 0; x < kCellWidth; ++x)
          if (g[y] & (0x80 >> x)) dots[static_cast<std::size_t>(y0 + y) * w + x0 + x] = 0;
    }

  GreyImage big{w * scale, h * scale, {}};
  big.px.resize(static_cast<std::size_t>(big.width) * big.height);
  for (int y = 0; y < big.height; ++y)
    for (int x = 0; x < big.width; ++x)
      big.px[static_cast<std::size_t>(y) * big.width + x] = dots[static_cast<std::size_t>(y / scale) * w + x / scale];

  // The blur writes to a copy, so at() still reads unblurred neighbours; beyond the border it
  // repeats the edge pixel.
  GreyImage out = big;
  auto at = [&](int x, int y) {
    x = std::clamp(x, 0, big.width - 1), y = std::clamp(y, 0, big.height - 1);
    return big.px[static_cast<std::size_t>(y) * big.width + x];
  };
  static constexpr int kWeights[3] = {1, 2, 1};
  for (int y = 0; y < big.height; ++y)
    for (int x = 0; x < big.width; ++x) {
      int sum = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) sum += kWeights[dy + 1] * kWeights[dx + 1] * at(x + dx, y + dy);
      // The nine weights add up to 16, and adding 8 rounds to nearest. A white pixel beside a
      // straight black edge gets (12 * 255 + 8) / 16 = 191, and plain white stays 255.
      out.px[static_cast<std::size_t>(y) * big.width + x] = static_cast<std::uint8_t>((sum + 8) / 16);
    }
  return out;
}

void writePgm(const std::string& path, const GreyImage& image) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << "P5\n" << image.width << " " << image.height << "\n255\n";
  out.write(reinterpret_cast<const char*>(image.px.data()), static_cast<std::streamsize>(image.px.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

double characterAccuracy(const std::string& truth, const std::string& read) {
  std::string t = normalised(truth), r = normalised(read);
  // An empty truth would divide by zero below.
  if (t.empty()) return r.empty() ? 1.0 : 0.0;
  double errors = static_cast<double>(editDistance(t, r));
  // Extra text can cost more edits than truth has characters: 15 errors on 10 would give -0.5,
  // which is raised to 0.
  return std::max(0.0, 1.0 - errors / static_cast<double>(t.size()));
}

}  // namespace tuvonel::fontconv::testing
