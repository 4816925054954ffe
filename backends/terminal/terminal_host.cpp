#include "backends/terminal/terminal_host.h"

#include <poll.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "backends/common/copy_keys.h"
#include "backends/frame/pointer_path.h"
#include "backends/terminal/clipboard_sequence.h"
#include "backends/terminal/screen_placement.h"
#include "backends/terminal/shown_cells.h"
#include "backends/terminal/size_notice.h"
#include "backends/terminal/terminal_sequences.h"
#include "backends/terminal/terminal_signals.h"
#include "console/machine/clock_text.h"
#include "console/program_exit.h"

namespace tuvonel::terminal {
namespace {

// More bells in one frame sound as one burst anyway.
constexpr std::uint64_t kMostBellsPerFrame = 3;

// Said once, on the way out when standard error is the terminal (the
// program's screen would cover it), else at once.
std::string noPicturesNotice(const std::string& why) { return "tuvonel: " + why + "; the text display is used\n"; }

// The way out when pictures may be on the screen: they go first.
const std::string kLeavePictureScreenBytes = std::string(graphics::kLeavePictures) + std::string(kLeaveProgramScreen);
const std::string_view kLeavePictureScreen = kLeavePictureScreenBytes;

#ifdef TUVONEL_TEST_HOOKS
// The test build crashes on F12, so tests can watch the terminal come back,
// and fails on F11 with the print position on row 24, so the error stop's
// prompt ends on row 25.
const std::string kCrashKey{'\0', '\x86'};
const std::string kFailKey{'\0', '\x85'};
#endif

timespec timeoutUntil(TimePoint until) {
  const auto left = std::max(until - Clock::now(), Clock::duration::zero());
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
  return timespec{static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
}

}  // namespace

TerminalHost::TerminalHost(Tty& tty, ColourDepth depth, bool utf8, DisplayChoice display, bool backColourErase,
                           bool mouse)
    : tty_(tty), writer_(depth, utf8, backColourErase), decoder_(utf8), utf8_(utf8), mouse_(mouse), display_(display) {}

// The reporting the shown display needs: the picture display draws its own
// mouse cursor and asks for every move, the text display for button events.
std::string_view TerminalHost::mouseReporting() const {
  if (!mouse_) return {};
  return picture_ ? kMouseOnEveryMove : kMouseOn;
}

std::string TerminalHost::enterProgramScreen() const {
  std::string bytes(kEnterProgramScreen);
  bytes += mouseReporting();
  return bytes;
}

bool TerminalHost::start() {
  std::string_view leave = display_ == DisplayChoice::pixels ? kLeavePictureScreen : kLeaveProgramScreen;
  if (vtConsole_) {
    leave = vtConsole_->leaveBytes(leave);
    setTerminalRescueStep(restoreVtConsole);
  }
  if (!installTerminalSignals(tty_.fd(), tty_.original(), leave)) return false;
  armTerminalRescue();  // before raw mode: no moment where a signal would leave it
  if (!tty_.enterRawMode()) {
    rescueTerminal();
    return false;
  }
  started_ = true;
  noteScreenTaken(mouse_);
  // Reporting starts once the display is chosen: a click on the screen
  // still blank while the pictures are probed is no click.
  send(std::string(kEnterProgramScreen));
  if (display_ == DisplayChoice::pixels) startPictures();
  send(std::string(mouseReporting()));
  if (vtConsole_) startLinuxConsole();
  fitToSize();
  show();
  return true;
}

void TerminalHost::restore() {
  if (!started_) return;
  started_ = false;
  sigset_t all, previous;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &previous);  // no handler halfway through
  rescueTerminal();
  sigprocmask(SIG_SETMASK, &previous, nullptr);
  if (failureLength_ > 0) {
    // Giving the terminal back blanked the screen: this copy stays above the
    // prompt. Written from the buffer it was kept in: memory may have run out.
    char prefix[] = "tuvonel: ", end[] = "\n";
    const iovec parts[] = {{prefix, sizeof prefix - 1}, {failureLine_.data(), failureLength_}, {end, 1}};
    [[maybe_unused]] const ssize_t written = ::writev(STDERR_FILENO, parts, 3);
    failureLength_ = 0;
    std::fputs(failureDetail_.c_str(), stderr);
  }
  if (!noPicturesNotice_.empty() && isatty(STDERR_FILENO)) std::fputs(noPicturesNotice_.c_str(), stderr);
}

void TerminalHost::sleepUntil(TimePoint when) {
  for (;;) {
    handleSignalEvents();
    if (Clock::now() >= when) return;
    pollfd wake{signalWakeFd(), POLLIN, 0};
    const timespec timeout = timeoutUntil(when);
    if (ppoll(&wake, 1, &timeout, nullptr) > 0) drainSignalWake();
  }
}

LocalTime TerminalHost::localTime() { return localTimeNow(); }

void TerminalHost::present(const Machine& machine) {
  handleSignalEvents();
  if (picture_) {
    find_.overlayOn(picture_->frame());
    return presentPicture(machine);
  }
  find_.overlayOn(frame_);
  // Back in the mode it found, the machine shows the command line's screen:
  // the terminal's own, which leaving the program's screen brings back. The
  // blank page of that mode switch is not drawn only to be thrown away.
  const bool commandLineScreen = machine.videoMode == machine.modeAtStart;
  const bool unchanged = commandLineScreen || frame_.update(machine, now()).empty();
  if (vtConsole_ && !commandLineScreen) send(vtConsole_->update(machine.glyphs, machine.palette));
  if (unchanged && machine.bells == bellsHeard_) return;

  std::string out;
  if (!unchanged && !tooSmall_) out = writer_.update(cellsToShow());
  out += bellsRung(machine);
  send(out);
}

std::string TerminalHost::bellsRung(const Machine& machine) {
  std::string out;
  if (machine.bells > bellsHeard_) out.append(std::min(machine.bells - bellsHeard_, kMostBellsPerFrame), '\a');
  bellsHeard_ = machine.bells;
  return out;
}

void TerminalHost::collectKeys(Machine& machine, std::optional<TimePoint> deadline) {
  for (;;) {
    handleSignalEvents();
    if (repliesUntil_ && (Clock::now() >= *repliesUntil_ || !decoder_.awaitingReplies())) {
      decoder_.stopAwaitingReplies();
      repliesUntil_.reset();
      if (decoder_.pending()) escapeDeadline_ = Clock::now();  // what was held for a reply times out now
    }
    if (escapeDeadline_ && Clock::now() >= *escapeDeadline_) {
      decoder_.timeOut(decoded_);
      escapeDeadline_.reset();
    }
    pushKeys(machine);
    pushMouse(machine);
    find_.feed(machine, !deadline);
    if (find_.needsPresent()) present(machine);
    if (!machine.keyboard.empty() || machine.pointer.arrived()) return;

    // Without a deadline only a key, the mouse, a signal or a lone Esc ends the wait.
    std::optional<TimePoint> until = deadline;
    if (escapeDeadline_) until = until ? std::min(*until, *escapeDeadline_) : *escapeDeadline_;
    if (repliesUntil_) until = until ? std::min(*until, *repliesUntil_) : *repliesUntil_;
    if (waitForInput(until)) {
      readKeys();
      continue;
    }
    const TimePoint now = Clock::now();
    if (deadline && now >= *deadline && !(escapeDeadline_ && now >= *escapeDeadline_)) return;
  }
}

bool TerminalHost::consoleIsInteractive() { return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO); }

void TerminalHost::keepFailureLine(std::string_view line) {
  failureLength_ = std::min(line.size(), failureLine_.size());
  std::memcpy(failureLine_.data(), line.data(), failureLength_);
}

void TerminalHost::writeStandardOutput(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // nowhere to write to: the program carries on, as with a full disk
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void TerminalHost::handleSignalEvents() {
  const SignalEvents events = takeSignalEvents();
  if (!events.resized && !events.continued) return;
  if (events.continued) {
    // Back from a stop: the shell had the terminal in its own modes.
    armTerminalRescue();
    tty_.enterRawMode();
    noteScreenTaken(mouse_);
    send(enterProgramScreen());
    if (vtConsole_) send(vtConsole_->resume());
    decoder_ = KeyDecoder(utf8_);
    escapeDeadline_.reset();
  }
  fitToSize();
  writer_.forget();
  show();
}

void TerminalHost::fitToSize() {
  size_ = tty_.size();
  // A terminal that gives no size is taken to fit.
  tooSmall_ = size_.columns > 0 && size_.rows > 0 && (size_.columns < kColumns || size_.rows < kFewestRows);
  placement_ = placeScreen(size_.columns, size_.rows);
  if (!tooSmall_) writer_.place(placement_);
}

void TerminalHost::show() {
  if (picture_) {
    picture_->resized(size_, graphics::textAreaPixels(tty_.fd()));
    send(tooSmall_ ? picture_->hide() + sizeNotice(size_.columns, size_.rows) : picture_->redraw());
  } else if (tooSmall_) {
    send(sizeNotice(size_.columns, size_.rows));
  } else if (!frame_.empty()) {
    send(writer_.update(cellsToShow()));
  }
}

const ShownCells& TerminalHost::cellsToShow() {
  const int rows = size_.rows > 0 ? std::min(size_.rows, kRows) : kRows;
  resolveCellsInto(*toShow_, frame_.shown(), frame_.palette(), writer_.depth());
  moveToTop(*toShow_, firstShownRow(frame_.textShown(), rows));
  return *toShow_;
}

void TerminalHost::send(const std::string& bytes) {
  std::string_view rest = bytes;
  while (!rest.empty()) {
    const ssize_t n = ::write(tty_.fd(), rest.data(), rest.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) terminalGone();
    rest.remove_prefix(static_cast<std::size_t>(n));
  }
}

bool TerminalHost::waitForInput(std::optional<TimePoint> until) {
  pollfd fds[2] = {{tty_.fd(), POLLIN, 0}, {signalWakeFd(), POLLIN, 0}};
  const std::optional<TimePoint> blink = picture_ ? picture_->nextChange(Clock::now()) : std::nullopt;
  std::optional<TimePoint> wake = until;
  if (blink) wake = wake ? std::min(*wake, *blink) : *blink;
  timespec timeout{};
  if (wake) timeout = timeoutUntil(*wake);
  const int ready = ppoll(fds, 2, wake ? &timeout : nullptr, nullptr);
  if (picture_) send(picture_->turnBlink(Clock::now(), !tooSmall_));
  if (ready <= 0) return false;  // the time is up, or a signal came
  if (fds[1].revents) drainSignalWake();
  if (fds[0].revents & POLLIN) return true;
  if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) terminalGone();
  return false;
}

void TerminalHost::readKeys() {
  char buffer[4096];
  const ssize_t n = ::read(tty_.fd(), buffer, sizeof buffer);
  if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) terminalGone();
  if (n <= 0) return;
  decoder_.feed(std::string_view(buffer, static_cast<std::size_t>(n)), decoded_);
  for (const MouseReport& report : decoder_.takeMouseReports()) mouseReports_.push_back(report);
  if (decoder_.pending())
    escapeDeadline_ = Clock::now() + kLoneEscapeWait;
  else
    escapeDeadline_.reset();
}

void TerminalHost::pushKeys(Machine& machine) {
  [[maybe_unused]] bool fail = false;
  for (std::string& key : decoded_) {
    if (!find_.passKey(key, machine)) continue;  // the host's own key, or typed into its box
#ifdef TUVONEL_TEST_HOOKS
    if (key == kCrashKey) std::raise(SIGSEGV);
    if (key == kFailKey) {
      fail = true;
      continue;
    }
#endif
    if (copying::isCopyKey(key)) {
      copyToClipboard(key, machine);
      continue;
    }
    machine.keyboard.push(std::move(key));  // a full buffer drops it, as the BIOS does
  }
  decoded_.clear();
#ifdef TUVONEL_TEST_HOOKS
  if (fail) {
    machine.print.row = kRows - 1;
    machine.print.column = 1;
    failOperation(57, Step::current());
  }
#endif
}

void TerminalHost::copyToClipboard(const std::string& key, const Machine& machine) {
  // The Linux console takes no clipboard sequence and might show it.
  if (vtConsole_) return;
  if (const std::optional<std::string> text = copying::textToCopy(key, machine)) send(clipboardSequence(*text));
}

void TerminalHost::pushMouse(Machine& machine) {
  if (mouseReports_.empty()) return;
  if (!mouse_) {
    mouseReports_.clear();  // sent unasked (--no-mouse): not the user's wish
    return;
  }
  // Where the screen's rows are now: the picture display's view, or the
  // text display's placement with row 25 shown or not.
  ScreenPlacement placement = placement_;
  int firstRow = firstShownRow(frame_.textShown(), placement_.rows);
  if (picture_) {
    placement = picture_->view().placement;
    firstRow = picture_->view().firstRow + 1;
  }
  using Button = PointerEvent::Button;
  for (const MouseReport& report : mouseReports_) {
    if (tooSmall_) break;  // the size notice shows no screen to point at
    const CellPosition cell = screenCellAt(placement, firstRow, report.column, report.row);
    if (find_.takesPointer()) {
      using Kind = PointerEvent::Kind;
      const Kind kind = report.kind == MouseReport::Kind::wheel     ? Kind::wheel
                        : report.kind == MouseReport::Kind::press   ? Kind::press
                        : report.kind == MouseReport::Kind::release ? Kind::release
                                                                    : Kind::drag;
      find_.pointer({.kind = kind,
                     .button = report.button == MouseReport::Button::right ? Button::right : Button::left,
                     .row = cell.row,
                     .column = cell.column,
                     .wheelSteps = report.wheelSteps});
      continue;
    }
    frame::PointerStep step{.cell = cell};
    if (report.kind == MouseReport::Kind::wheel) {
      step.kind = frame::PointerStep::Kind::wheel;
      step.wheelSteps = report.wheelSteps;
    } else if (report.button == MouseReport::Button::left || report.button == MouseReport::Button::right) {
      step.button = report.button == MouseReport::Button::left ? Button::left : Button::right;
      if (report.kind == MouseReport::Kind::press) step.kind = frame::PointerStep::Kind::press;
      if (report.kind == MouseReport::Kind::release) step.kind = frame::PointerStep::Kind::release;
    }
    frame::deliver(step, machine.pointer);
  }
  mouseReports_.clear();
}

void TerminalHost::startPictures() {
  std::string received;
  decoder_.awaitReplies();  // replies after the probe's deadline are still replies
  repliesUntil_ = Clock::now() + kLateRepliesWait;
  std::string whyNot;
  picture_ = graphics::openPictureDisplay(tty_.fd(), received, whyNot);
  decoder_.feed(received, decoded_);  // keys typed meanwhile; the replies are swallowed
  decoder_.takeMouseReports();        // reports the terminal sent unasked
  if (!picture_) noPicturesNotice_ = noPicturesNotice(whyNot);
  if (!noPicturesNotice_.empty() && !isatty(STDERR_FILENO)) std::fputs(noPicturesNotice_.c_str(), stderr);
}

void TerminalHost::startLinuxConsole() {
  if (picture_) {
    vtConsole_.reset();  // the pictures bring their own fonts
    return;
  }
  writer_.useGlyphs(VtConsole::glyphs());
  send(vtConsole_->take());
}

void TerminalHost::presentPicture(const Machine& machine) {
  std::string out = picture_->update(machine, Clock::now(), !tooSmall_);
  out += bellsRung(machine);
  send(out);
}

void TerminalHost::terminalGone() {
  restore();
  throw ProgramExit{kTerminalGoneExitCode};
}

}  // namespace tuvonel::terminal
