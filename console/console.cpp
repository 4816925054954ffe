// The console operations on the bound machine and host.
#include "console/console.h"

#include <cmath>

#include "console/host.h"
#include "console/machine/failures.h"
#include "console/machine/machine.h"
#include "console/machine/number_text.h"
#include "console/machine/printer.h"
#include "console/machine_clock.h"
#include "console/program_exit.h"
#include "console/session.h"

namespace tuvonel {
namespace {

Printer printerOf(Machine& m) { return Printer(m.screen(), m.print, m.bells); }

void require(bool condition, Step step) {
  if (!condition) failOperation(failure::kIllegalFunctionCall, step);
}

int rounded(float value) { return static_cast<int>(std::lround(value)); }

// Every operation but pollKey notes that the program is at work.
Machine& busyMachine() {
  currentConsoleState().busySinceLastLook = true;
  return currentMachine();
}

#if __cpp_exceptions
// Runs a file operation, turning the slot's failure into the error stop.
template <typename Operation>
auto fileOperation(Step step, Operation operation) {
  try {
    return operation(busyMachine().file);
  } catch (const Failure& f) {
    currentMachine().file.noteFailure();
    failOperation(f.number, step);
  }
}
#else
// Without exceptions the slot's failure goes to raiseFailure, which ends the
// program from there: it needs the step of the operation in progress.
Step fileStep = Step::current();

template <typename Operation>
auto fileOperation(Step step, Operation operation) {
  fileStep = step;
  return operation(busyMachine().file);
}
#endif

}  // namespace

#if __cpp_exceptions
void raiseFailure(int number) { throw Failure{number}; }
#else
void raiseFailure(int number) { failOperation(number, fileStep); }
#endif

void setTextMode(Step) {
  Machine& m = busyMachine();
  if (m.videoMode == kTextModeNoBurst) return;  // already so: the screen keeps its content
  m.setMode(kTextModeNoBurst);
}

void setViewport(int top, int bottom, Step step) {
  require(top >= 1 && bottom >= top && bottom <= kRows, step);
  PrintState& p = busyMachine().print;
  p.top = top;
  p.bottom = bottom;
  p.row = top;
  p.column = 1;
}

void locate(int row, int column, Step step) {
  PrintState& p = busyMachine().print;
  const bool rowAllowed = row == kRows || (row >= p.top && row <= p.bottom);
  require(row >= 1 && row <= kRows && rowAllowed && column >= 1 && column <= kColumns, step);
  p.row = row;
  p.column = column;
}

void setColour(float foreground, Step step) {
  const int fg = rounded(foreground);
  require(fg >= 0 && fg <= 31, step);
  PrintState& p = busyMachine().print;
  p.attribute = withForeground(p.attribute, fg, fg >= 16);
}

void setColour(float foreground, float background, Step step) {
  const int bg = rounded(background);
  require(bg >= 0 && bg <= 15, step);
  setColour(foreground, step);
  PrintState& p = busyMachine().print;
  p.attribute = withBackground(p.attribute, bg);
}

void printText(std::string_view text, LineEnd end, Step) {
  Machine& m = busyMachine();
  printerOf(m).print(text, end == LineEnd::yes);
}

void printNumber(float value, Step) {
  Machine& m = busyMachine();
  printerOf(m).print(numberText(value), false);
}

void copyPage(int source, int destination, Step step) {
  require(source >= 0 && source < kPageCount && destination >= 0 && destination < kPageCount, step);
  Machine& m = busyMachine();
  if (source != destination) m.pages[destination] = m.pages[source];
}

void setPalette(int attribute, int colour, Step step) {
  require(attribute >= 0 && attribute <= 15 && colour >= 0 && colour <= 63, step);
  busyMachine().palette.registers[attribute] = static_cast<std::uint8_t>(colour);
}

std::string pollKey() {
  Machine& m = currentMachine();
  ConsoleState& s = currentConsoleState();
  Host& h = currentHost();
  if (m.keyboard.empty()) {
    // Nothing in the buffer: show the frame first. A program at work since
    // its last look gets input up to one frame to come, so anything it
    // animates keeps the display's pace; one that did nothing since purely
    // waits, and the host may sleep until a key or the pointer comes. A
    // program reading the pointer with its events still waiting gets them
    // first.
    presentFrame(m, s, h);
    if (!(s.pointerReadSinceLastLook && !m.pointer.empty())) {
      m.pointer.beginWait();
      if (s.busySinceLastLook)
        h.collectKeys(m, hostTimeOf(s, m.frames.nextRetrace(machineNow(s, h))));
      else
        h.collectKeys(m, std::nullopt);
    }
    s.busySinceLastLook = false;
    s.pointerReadSinceLastLook = false;
  }
  std::string key = m.keyboard.pop();
  if (!key.empty()) m.pointer.hideCursor();  // keys in use: the mouse cursor goes until the pointer moves
  return key;
}

PointerEvent pollPointer() {
  currentConsoleState().pointerReadSinceLastLook = true;
  return currentMachine().pointer.take(currentHost().now());
}

std::string clockText() {
  busyMachine();
  return clockTextOf(currentHost().localTime());
}

void loadGlyph(int code, std::string_view rows) {
  Machine& m = busyMachine();
  m.glyphs.load(code, rows);
  currentConsoleState().clockSkew += kGlyphLoadTime;
}

void waitRetrace() {
  Machine& m = busyMachine();
  ConsoleState& s = currentConsoleState();
  Host& h = currentHost();
  const TimePoint now = machineNow(s, h);
  if (m.frames.inRetrace(now)) return;
  const TimePoint retrace = m.frames.nextRetrace(now);
  h.sleepUntil(hostTimeOf(s, retrace));
  // A host that wakes late must not cost the program the retrace it waited
  // for: the machine's clock takes up where the retrace starts.
  const TimePoint woke = machineNow(s, h);
  if (woke > retrace) s.clockSkew -= woke - retrace;
  presentFrame(m, s, h);  // a new frame starts: what was drawn so far is shown
}

void openText(std::string_view name, Step step) {
  fileOperation(step, [&](FileSlot& f) { f.openText(name); });
}

std::string readLine(std::size_t keep, Step step) {
  return fileOperation(step, [&](FileSlot& f) { return f.readLine(keep); });
}

bool atEnd(Step step) {
  return fileOperation(step, [&](FileSlot& f) { return f.atEnd(); });
}

void openBinary(std::string_view name, Step step) {
  fileOperation(step, [&](FileSlot& f) { f.openBinary(name); });
}

std::string readByteAt(float position, Step step) {
  return fileOperation(step, [&](FileSlot& f) { return f.readByteAt(position); });
}

void closeFile() { busyMachine().file.close(); }

void endProgram() {
  closeAllFiles();
  returnToSystem(0);
}

}  // namespace tuvonel
