// The console operations on the bound machine and host.
#include "console/console.h"

#include <cmath>
#include <memory>
#include <new>

#include "console/machine/failures.h"
#include "console/host.h"
#include "console/machine/machine.h"
#include "console/machine_clock.h"
#include "console/machine/number_text.h"
#include "console/machine/printer.h"
#include "console/session.h"
#include "console/program_exit.h"

namespace tuvonel {
namespace {

Machine* boundMachine = nullptr;
Host* boundHost = nullptr;
FailureHandler failureHandler = nullptr;

// Kept from the start so that the error stop finds memory when it has run
// out: whatever the way out needs (the frame shown last, the key wait) is
// allocated from what this gives back.
constexpr std::size_t kEmergencyReserve = 64 * 1024;
std::unique_ptr<char[]> emergencyReserve;

// Zeroed, so the pages are really there; without room for it, no reserve.
void takeEmergencyReserve() {
  if (emergencyReserve) return;
#if __cpp_exceptions
  try {
    emergencyReserve = std::make_unique<char[]>(kEmergencyReserve);
  } catch (const std::bad_alloc&) {}
#else
  emergencyReserve.reset(new (std::nothrow) char[kEmergencyReserve]());
#endif
}

Printer printerOf(Machine& m) { return Printer(m.screen(), m.print, m.bells); }

void require(bool condition, Step step) {
  if (!condition) failOperation(failure::kIllegalFunctionCall, step);
}

int rounded(float value) { return static_cast<int>(std::lround(value)); }

// Every operation but pollKey notes that the program is at work.
Machine& busyMachine() {
  Machine& m = currentMachine();
  m.busySinceLastLook = true;
  return m;
}

#if __cpp_exceptions
// Runs a file operation, turning the slot's failure into the error stop.
template <typename Operation>
auto fileOperation(Step step, Operation operation) {
  try {
    return operation(busyMachine().file);
  } catch (const Failure& f) {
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

Machine& currentMachine() { return *boundMachine; }
Host& currentHost() { return *boundHost; }

int runOnConsole(Machine& machine, Host& host, const std::function<void()>& program) {
  Machine* outerMachine = boundMachine;
  Host* outerHost = boundHost;
  boundMachine = &machine;
  boundHost = &host;
  takeEmergencyReserve();
  int exitCode = 0;
#if !__cpp_exceptions
  program();  // it ends the process through unwindToSystem
#else
  try {
    program();
  } catch (const ProgramExit& exit) {
    exitCode = exit.exitCode;
  } catch (const std::bad_alloc&) {
    // A store that cannot be created (or memory gone anywhere else): the
    // run-time's "Out of memory", shown with the memory kept for it.
    emergencyReserve.reset();
    exitCode = 255;
    try {
      failOperation(failure::kOutOfMemory, Step::current());
    } catch (const ProgramExit& exit) {
      exitCode = exit.exitCode;
    } catch (const std::bad_alloc&) {
      // Still none: the program ends as the error stop ends it, unshown.
    }
  } catch (...) {
    boundMachine = outerMachine;
    boundHost = outerHost;
    throw;
  }
#endif
  boundMachine = outerMachine;
  boundHost = outerHost;
  return exitCode;
}

void setFailureHandler(FailureHandler handler) { failureHandler = handler; }

void failOperation(int number, Step step) {
  if (failureHandler) failureHandler(number, step);
  unwindToSystem(255);  // no error stop installed: end all the same
}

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
  Host& h = currentHost();
  if (m.keyboard.empty()) {
    // Nothing in the buffer: show the frame first. A program at work since
    // its last look gets input up to one frame to come, so anything it
    // animates keeps the display's pace; one that did nothing since purely
    // waits, and the host may sleep until a key or the pointer comes. A
    // program reading the pointer with its events still waiting gets them
    // first.
    presentFrame(m, h);
    if (!(m.pointerReadSinceLastLook && !m.pointer.empty())) {
      m.pointer.beginWait();
      if (m.busySinceLastLook)
        h.collectKeys(m, hostTimeOf(m, m.frames.nextRetrace(machineNow(m, h))));
      else
        h.collectKeys(m, std::nullopt);
    }
    m.busySinceLastLook = false;
    m.pointerReadSinceLastLook = false;
  }
  std::string key = m.keyboard.pop();
  if (!key.empty()) m.pointer.hideCursor();  // keys in use: the mouse cursor goes until the pointer moves
  return key;
}

PointerEvent pollPointer() {
  Machine& m = currentMachine();
  m.pointerReadSinceLastLook = true;
  return m.pointer.take();
}

std::string clockText() {
  busyMachine();
  return clockTextOf(currentHost().localTime());
}

void loadGlyph(int code, std::string_view rows) {
  Machine& m = busyMachine();
  m.glyphs.load(code, rows);
  m.clockSkew += kGlyphLoadTime;
}

void waitRetrace() {
  Machine& m = busyMachine();
  Host& h = currentHost();
  const TimePoint now = machineNow(m, h);
  if (m.frames.inRetrace(now)) return;
  const TimePoint retrace = m.frames.nextRetrace(now);
  h.sleepUntil(hostTimeOf(m, retrace));
  // A host that wakes late must not cost the program the retrace it waited
  // for: the machine's clock takes up where the retrace starts.
  const TimePoint woke = machineNow(m, h);
  if (woke > retrace) m.clockSkew -= woke - retrace;
  presentFrame(m, h);  // a new frame starts: what was drawn so far is shown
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
