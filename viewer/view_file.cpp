#include "viewer/view_file.h"

#include <string>

#include "console/console.h"
#include "shared/program_state.h"
#include "viewer/text_buffer.h"

namespace tuvonel {
namespace {

constexpr int kStoreLines = 801;  // elements 0 to 800
constexpr int kShownRows = 23;

void drawStatusLine(float top, float lastLine, std::string_view fileName) {
  locate(24, 1);
  setColour(hiliteFg, hiliteBg);
  printText(std::string(80, ' '), LineEnd::yes);
  locate(24, 1);
  setColour(hiliteFg, hiliteBg);
  printText("Use arrows,(ESC) Exit | Time: ");
  printText(clockText());
  printText(" | Line: ");
  printNumber(top);
  printText("/");
  printNumber(lastLine);
  printText(" | File: ");
  printText(fileName, LineEnd::yes);
}

}  // namespace

void viewFile(std::string_view fileName) {
  copyPage(0, 3);

  TextBuffer textBuffer(kStoreLines);
  // ViewRows, as the viewer's algorithm names it: rows 1 to 23 hold a copy of
  // what each screen row shows. Nothing reads it but the printing of a row.
  TextBuffer viewRows(26);

  openText(fileName);
  // A longer file is cut at the store's 801 lines: the rest is never read.
  float lineCount = 0;
  do {
    textBuffer.store(static_cast<int>(lineCount), readLine(kLineWidth));
    lineCount = lineCount + 1;
  } while (!atEnd() && lineCount < kStoreLines);
  const float lastLine = lineCount - 1;
  closeFile();

  float top = 0;
  drawStatusLine(top, lastLine, fileName);
  for (int row = 1; row <= kShownRows; ++row) {
    locate(row, 1);
    setColour(frameFg, frameBg);
    printText(textBuffer.element(row), LineEnd::yes);
    viewRows.store(row, textBuffer.element(row));
  }

  for (;;) {
    const std::string key = pollKey();
    if (key == keys::kUp) {
      if (top >= 1) top = top - 1;
    } else if (key == keys::kDown) {
      if (top <= lastLine - 21) top = top + 1;
    } else if (key == keys::kEscape) {
      break;
    } else if (key == keys::kPageDown) {
      if (top <= lastLine - 21) top = top + 20;
    } else if (key == keys::kPageUp) {
      if (top >= 1) {
        top = top - 20;
        if (top < 0) top = 0;
      }
    } else {
      continue;  // no key, or one the viewer does not use: nothing is drawn
    }
    for (int row = 1; row <= kShownRows; ++row) {
      viewRows.store(row, textBuffer.element(static_cast<int>(top) + row));
      locate(row, 1);
      setColour(frameFg, frameBg);
      printText(viewRows.element(row), LineEnd::yes);
    }
    drawStatusLine(top, lastLine, fileName);
  }

  copyPage(3, 0);
}

}  // namespace tuvonel
