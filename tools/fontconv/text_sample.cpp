/*
 * Sizes one image for all blocks up front, then moves a single y down it, painting each set's
 * title, a screen-coloured box and the sample lines inside.
 */
#include "tools/fontconv/text_sample.h"

#include <algorithm>

namespace tuvonel::fontconv {
namespace {

constexpr int kMargin = 16;
constexpr int kScreenCellWidth = 9;
// The colours of the program's BLUE theme: light text on blue.
constexpr Rgb kScreen{0, 0, 170};
constexpr Rgb kText{255, 255, 255};
constexpr Rgb kPaper{255, 255, 255};
constexpr Rgb kLabel{0, 0, 0};

void drawLine(RgbImage& img, const CharSet& set, const std::string& text, int x, int y, int scale, Rgb ink) {
  // Unsigned, so codes from 128 up don't become negative indexes into the set.
  for (unsigned char ch : text) {
    for (int row = 0; row < kCellHeight; ++row)
      for (int col = 0; col < kCellWidth; ++col)
        if (set[ch * kCellHeight + row] & (0x80 >> col))
          img.fillRect(x + col * scale, y + row * scale, scale, scale, ink);
    x += kScreenCellWidth * scale;
  }
}

}  // namespace

RgbImage renderTextSamples(const std::vector<SheetEntry>& entries, const CharSet& labelFont,
                           const std::vector<std::string>& lines, int scale) {
  // Zero or less would leave the boxes without any area.
  scale = std::max(1, scale);
  std::size_t longest = 0;
  for (const auto& l : lines) longest = std::max(longest, l.size());
  const int lineH = kCellHeight * scale;
  // One blank cell on either side: a longest line of 10 bytes at scale 2 gives (10 + 2) * 9 * 2 =
  // 216 pixels.
  const int boxW = (static_cast<int>(longest) + 2) * kScreenCellWidth * scale;
  const int boxH = (static_cast<int>(lines.size()) + 1) * lineH;
  // Titles are drawn at a fixed scale of 2, whatever the samples use.
  const int titleH = 2 * kCellHeight + 4;
  const int blockH = titleH + boxH + kMargin;
  // Each block includes the margin below it, so only the top one is added.
  RgbImage img(2 * kMargin + boxW, kMargin + static_cast<int>(entries.size()) * blockH, kPaper);
  int y = kMargin;
  for (const auto& e : entries) {
    drawLine(img, labelFont, e.title, kMargin, y, 2, kLabel);
    y += titleH;
    img.fillRect(kMargin, y, boxW, boxH, kScreen);
    for (std::size_t i = 0; i < lines.size(); ++i)
      drawLine(img, e.set, lines[i], kMargin + kScreenCellWidth * scale, y + lineH / 2 + static_cast<int>(i) * lineH,
               scale, kText);
    y += boxH + kMargin;
  }
  return img;
}

}  // namespace tuvonel::fontconv
