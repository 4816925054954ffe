#include "font/load_font.h"

#include <string>

#include "console/console.h"
#include "shared/program_state.h"

namespace tuvonel {
namespace {

const char kFullBlock = static_cast<char>(219);

const std::string kLoadingBox[] = {
    "\xC9" + std::string(14, '\xCD') + "\xBB",
    "\xBA LOADING FONT \xBA",
    "\xBA  " + std::string(10, '\xB1') + "  \xBA",
    "\xC8" + std::string(14, '\xCD') + "\xBC",
};

}  // namespace

void loadFont(std::string_view fileName) {
  copyPage(0, 1);

  setColour(hiliteFg, hiliteBg);
  int row = 12;
  for (const std::string& line : kLoadingBox) {
    locate(row++, 30);
    printText(line, LineEnd::yes);
  }

  openBinary(fileName);

  float block = 1;     // blocks printed so far, plus one
  float position = 0;  // 1-based position of the last byte read
  locate(14, 33);
  setColour(frameFg);  // the bar keeps the box's background

  for (float code = 0; code < kGlyphCount; code = code + 1) {
    waitRetrace();
    std::string glyph;
    // The product rounded to single precision decides in which passes the
    // bar grows: codes 26, 52, 77, 103, 129, 154, 180, 205 and 231.
    const float threshold = block * 25.6f;
    if (code > threshold) {
      printText(std::string(1, kFullBlock));
      block = block + 1;
      waitRetrace();
    }
    for (int byte = 0; byte < kGlyphRows; ++byte) {
      position = position + 1;
      glyph += readByteAt(position);
    }
    loadGlyph(static_cast<int>(code), glyph);
  }
  printText(std::string(1, kFullBlock));

  copyPage(1, 0);
  closeFile();
}

}  // namespace tuvonel
