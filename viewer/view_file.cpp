#include "viewer/view_file.h"

#include <string>
#include <utility>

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

// What the pointer asks of the viewer: to leave, to scroll by some lines
// (+ down the text), or nothing.
struct PointerWish {
  bool leave = false;
  int lines = 0;
};

constexpr int kStatusRow = 24;
constexpr int kExitFirstColumn = 12, kExitLastColumn = 21;  // "(ESC) Exit" on the status line
constexpr int kLinesPerWheelStep = 3;

bool onExit(const PointerEvent& e) {
  return e.row == kStatusRow && e.column >= kExitFirstColumn && e.column <= kExitLastColumn;
}

// The wheel scrolls; a click on "(ESC) Exit" or of the right button leaves;
// dragging the text with the left button (a swipe) moves it with the
// pointer, a line for each row it crosses.
class ViewerPointer {
 public:
  PointerWish wish(const PointerEvent& e) {
    using Kind = PointerEvent::Kind;
    using Button = PointerEvent::Button;
    if (e.kind == Kind::wheel) return {.lines = e.wheelSteps * kLinesPerWheelStep};
    if (e.is(Kind::press, Button::right)) rightPressed_ = true;
    if (e.is(Kind::release, Button::right)) return {.leave = std::exchange(rightPressed_, false)};
    if (e.is(Kind::press, Button::left)) {
      pressedOnExit_ = onExit(e);
      dragRow_ = e.row;
    }
    if (e.is(Kind::drag, Button::left) || e.is(Kind::release, Button::left)) {
      const int lines = dragRow_ > 0 && !pressedOnExit_ ? dragRow_ - e.row : 0;
      dragRow_ = e.row;
      if (e.kind == Kind::release) {
        dragRow_ = 0;
        if (std::exchange(pressedOnExit_, false) && onExit(e)) return {.leave = true};
      }
      return {.lines = lines};
    }
    return {};
  }

 private:
  int dragRow_ = 0;  // the row the text was last held at; 0: not held
  bool pressedOnExit_ = false;
  bool rightPressed_ = false;
};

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

  ViewerPointer pointer;
  for (;;) {
    const std::string key = pollKey();
    const PointerWish wish = key.empty() ? pointer.wish(pollPointer()) : PointerWish{};
    if (key == keys::kUp) {
      if (top >= 1) top = top - 1;
    } else if (key == keys::kDown) {
      if (top <= lastLine - 21) top = top + 1;
    } else if (key == keys::kEscape || wish.leave) {
      break;
    } else if (key == keys::kPageDown) {
      if (top <= lastLine - 21) top = top + 20;
    } else if (key == keys::kPageUp) {
      if (top >= 1) {
        top = top - 20;
        if (top < 0) top = 0;
      }
    } else if (wish.lines != 0) {
      // Line by line, by the rules of Up and Down.
      for (int i = 0; i < wish.lines; ++i)
        if (top <= lastLine - 21) top = top + 1;
      for (int i = 0; i > wish.lines; --i)
        if (top >= 1) top = top - 1;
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
