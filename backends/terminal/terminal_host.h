#pragma once
// The machine shown on the controlling terminal and fed by its keyboard.
// Presenting compares the machine with what was last shown first, so an
// unchanged frame costs a comparison and nothing else; waiting for keys is
// one poll on the terminal and the signal pipe.
#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "backends/find/host_find.h"
#include "backends/frame/frame.h"
#include "backends/terminal/cell_writer.h"
#include "backends/terminal/display_choice.h"
#include "backends/terminal/graphics/picture_display.h"
#include "backends/terminal/key_decoder.h"
#include "backends/terminal/linux_console/vt_console.h"
#include "backends/terminal/tty.h"
#include "console/host.h"
#include "console/machine/machine.h"

namespace tuvonel::terminal {

// How the program ends when the terminal goes away (its pty closed): like a
// hang-up, 128 + SIGHUP.
inline constexpr int kTerminalGoneExitCode = 129;

// How long after an ESC with nothing behind it the Esc key counts as typed.
inline constexpr std::chrono::milliseconds kLoneEscapeWait{40};
// How long after the graphics probe its replies may still come, however
// slowly (a terminal that never sends the device attributes reply costs a
// lone Esc this wait, once).
inline constexpr std::chrono::seconds kLateRepliesWait{5};

class TerminalHost : public Host {
 public:
  // With `mouse` the terminal reports the mouse to the program (and keeps
  // its own selection for Shift with the mouse, in most terminals).
  TerminalHost(Tty& tty, ColourDepth depth, bool utf8, DisplayChoice display = DisplayChoice::text,
               bool backColourErase = false, bool mouse = true);

  // The text display on the Linux console in the program's own fonts and
  // palette; before start.
  void useLinuxConsole(std::unique_ptr<VtConsole> console) { vtConsole_ = std::move(console); }

  // Raw mode, signal handlers, the program's screen. False with errno set.
  bool start();
  // The terminal back as it was found; safe to call more than once.
  void restore();
  // Keys typed for the user once the program runs: the way to a place.
  void typeForUser(const std::vector<std::string>& keys) { find_.typeForUser(keys); }
  // The library the host's find box searches.
  void findIn(std::string library) { find_.setLibrary(std::move(library)); }

  TimePoint now() override { return Clock::now(); }
  void sleepUntil(TimePoint when) override;
  LocalTime localTime() override;
  void present(const Machine& machine) override;
  void collectKeys(Machine& machine, std::optional<TimePoint> deadline) override;
  bool consoleIsInteractive() override;
  void writeStandardOutput(std::string_view bytes) override;
  // Written once more to standard error when the terminal is given back.
  void keepFailureLine(std::string_view line) override;
  // Written after the failure line, when there is one: which file and folder.
  void keepFailureDetail(std::string line) { failureDetail_ = std::move(line); }

 private:
  void handleSignalEvents();
  void fitToSize();
  void show();  // the last presented frame, or the size notice
  const ShownCells& cellsToShow();
  void send(const std::string& bytes);
  // The picture display's side of start, present and waiting.
  void startPictures();
  void presentPicture(const Machine& machine);
  std::string bellsRung(const Machine& machine);
  // Waits for the terminal or a signal until `until` (without one, as long
  // as it takes; the picture display also wakes for a blink turn); true
  // when the terminal has bytes.
  bool waitForInput(std::optional<TimePoint> until);
  void readKeys();
  void pushKeys(Machine& machine);
  // The mouse reports read, in the screen's cells, to the mouse driver.
  void pushMouse(Machine& machine);
  // A copy key: the text it takes goes to the terminal's clipboard.
  void copyToClipboard(const std::string& key, const Machine& machine);
  std::string enterProgramScreen() const;
  std::string_view mouseReporting() const;
  [[noreturn]] void terminalGone();

  Tty& tty_;
  CellWriter writer_;
  KeyDecoder decoder_;
  bool utf8_;
  std::vector<std::string> decoded_;
  std::vector<MouseReport> mouseReports_;
  bool mouse_;
  ScreenPlacement placement_;
  std::optional<TimePoint> escapeDeadline_;
  std::optional<TimePoint> repliesUntil_;  // the probe's replies may still come

  // The last frame presented, in the machine's own terms: the terminal
  // shows its own pointer and blinks its own cells.
  frame::Frame frame_{frame::FrameOptions{.pointerCursor = false, .picture = false}};
  std::uint64_t bellsHeard_ = 0;
  // What the text display is to show, kept: on the heap, as the host lives
  // on main's stack and each frame's copy made every caller's frame 24 kB.
  std::unique_ptr<ShownCells> toShow_ = std::make_unique<ShownCells>();

  bool started_ = false;
  find::HostFind find_;
  bool tooSmall_ = false;
  TerminalSize size_;
  std::array<char, 128> failureLine_{};  // the error stop allocates nothing
  std::string failureDetail_;
  std::size_t failureLength_ = 0;

  DisplayChoice display_;
  std::unique_ptr<graphics::PictureDisplay> picture_;  // null: the text display
  std::string noPicturesNotice_;                       // asked for pictures, the terminal shows none
  std::unique_ptr<VtConsole> vtConsole_;               // null: not the Linux console, or not ours
  void startLinuxConsole();
};

}  // namespace tuvonel::terminal
