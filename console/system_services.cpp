// System services behind program end and the error stop.
#include "console/system_services.h"

#include "console/program_exit.h"

#include <chrono>

#include "console/host.h"
#include "console/machine/cell.h"
#include "console/machine/machine.h"
#include "console/machine_clock.h"
#include "console/session.h"

namespace tuvonel {
namespace {

// The console's own output path, like the BIOS teletype: it writes the
// characters only and keeps each cell's attribute; a line feed on the last
// row scrolls the whole screen.
void teletype(Machine& m, std::string_view text) {
  PrintState& p = m.print;
  Page& screen = m.screen();
  auto newLine = [&] {
    if (p.row < kRows) {
      ++p.row;
      return;
    }
    for (int row = 1; row < kRows; ++row)
      for (int column = 1; column <= kColumns; ++column) screen.at(row, column) = screen.at(row + 1, column);
    for (int column = 1; column <= kColumns; ++column) screen.at(kRows, column) = Cell{32, 7};
  };
  for (char c : text) {
    if (c == '\r') {
      p.column = 1;
    } else if (c == '\n') {
      newLine();
    } else if (c == '\a') {
      ++m.bells;
    } else {
      if (p.column > kColumns) {
        p.column = 1;
        newLine();
      }
      screen.at(p.row, p.column).code = static_cast<std::uint8_t>(c);
      ++p.column;
    }
  }
}

}  // namespace

bool consoleIsInteractive() { return currentHost().consoleIsInteractive(); }

void writeStandardOutput(std::string_view text) {
  if (consoleIsInteractive())
    teletype(currentMachine(), text);
  else
    currentHost().writeStandardOutput(text);
}

void keepFailureLine(std::string_view line) { currentHost().keepFailureLine(line); }

void idleCountdown() {
  Host& h = currentHost();
  presentFrame(currentMachine(), currentConsoleState(), h);
  h.sleepUntil(h.now() + std::chrono::milliseconds(150));
}

void flushKeyboard() {
  Machine& m = currentMachine();
  currentHost().collectKeys(m, currentHost().now());
  m.keyboard.clear();
  m.pointer.clear();
}

void waitForKey() {
  Machine& m = currentMachine();
  Host& h = currentHost();
  // The prompt is shown and nothing changes until the key (or a click),
  // but the mouse cursor moving: a pure wait. A click ends it on its
  // release, as the menus act: its press alone would leave the release to
  // arrive after the program, typed into the shell.
  bool pressed = false;
  for (;;) {
    presentFrame(m, currentConsoleState(), h);
    if (!m.keyboard.empty()) {
      m.keyboard.pop();
      return;
    }
    while (!m.pointer.empty()) {
      const PointerEvent e = m.pointer.take();
      if (e.kind == PointerEvent::Kind::press) pressed = true;
      if (e.kind == PointerEvent::Kind::cancel) pressed = false;  // chooses nothing
      if (e.kind == PointerEvent::Kind::release && pressed) return;
    }
    m.pointer.beginWait();
    h.collectKeys(m, std::nullopt);
  }
}

void closeAllFiles() { currentMachine().file.close(); }

void returnToSystem(int exitCode) {
  Machine& m = currentMachine();
  if (m.videoMode != m.modeAtStart) m.setMode(m.modeAtStart);
  presentFrame(m, currentConsoleState(), currentHost());
  unwindToSystem(exitCode);
}

}  // namespace tuvonel
