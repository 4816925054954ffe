#include "backends/terminal/terminal_host.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>

#include "backends/terminal/shown_frame.h"
#include "backends/terminal/size_notice.h"
#include "backends/terminal/terminal_sequences.h"
#include "backends/terminal/terminal_signals.h"
#include "console/clock_text.h"
#include "console/system.h"

namespace tuvonel::terminal {
namespace {

// More bells in one frame sound as one burst anyway.
constexpr std::uint64_t kMostBellsPerFrame = 3;

#ifdef TUVONEL_TEST_HOOKS
// The test build crashes on F12, so tests can watch the terminal come back.
const std::string kCrashKey{'\0', '\x86'};
#endif

bool samePage(const Page& a, const Page& b) { return std::memcmp(a.cells.data(), b.cells.data(), sizeof a.cells) == 0; }

timespec timeoutUntil(TimePoint until) {
  const auto left = std::max(until - Clock::now(), Clock::duration::zero());
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
  return timespec{static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
}

}  // namespace

TerminalHost::TerminalHost(Tty& tty, ColourDepth depth, bool utf8, bool backColourErase)
    : tty_(tty), writer_(depth, utf8, backColourErase), decoder_(utf8), utf8_(utf8) {}

bool TerminalHost::start() {
  if (!installTerminalSignals(tty_.fd(), tty_.original(), kLeaveProgramScreen)) return false;
  armTerminalRescue();  // before raw mode: no moment where a signal would leave it
  if (!tty_.enterRawMode()) {
    rescueTerminal();
    return false;
  }
  started_ = true;
  send(std::string(kEnterProgramScreen));
  fitToSize();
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
  // Back in the mode it found, the machine shows the command line's screen:
  // the terminal's own, which leaving the program's screen brings back. The
  // blank page of that mode switch is not drawn only to be thrown away.
  const bool commandLineScreen = machine.videoMode == machine.modeAtStart;
  const bool unchanged = commandLineScreen || (havePresented_ && samePage(machine.screen(), shownPage_) &&
                                               machine.palette == shownPalette_);
  if (unchanged && machine.bells == bellsHeard_) return;

  std::string out;
  if (!unchanged) {
    shownPage_ = machine.screen();
    shownPalette_ = machine.palette;
    havePresented_ = true;
    if (!tooSmall_) out = writer_.update(resolveFrame(shownPage_, shownPalette_, writer_.depth()));
  }
  if (machine.bells > bellsHeard_) out.append(std::min(machine.bells - bellsHeard_, kMostBellsPerFrame), '\a');
  bellsHeard_ = machine.bells;
  send(out);
}

void TerminalHost::collectKeys(Machine& machine, std::optional<TimePoint> deadline) {
  for (;;) {
    handleSignalEvents();
    if (escapeDeadline_ && Clock::now() >= *escapeDeadline_) {
      decoder_.timeOut(decoded_);
      escapeDeadline_.reset();
    }
    pushKeys(machine);
    if (!machine.keyboard.empty()) return;

    // Without a deadline only a key, a signal or a lone Esc ends the wait.
    std::optional<TimePoint> until = deadline;
    if (escapeDeadline_) until = until ? std::min(*until, *escapeDeadline_) : *escapeDeadline_;
    if (waitForInput(until)) {
      readKeys();
      continue;
    }
    const TimePoint now = Clock::now();
    if (deadline && now >= *deadline && !(escapeDeadline_ && now >= *escapeDeadline_)) return;
  }
}

bool TerminalHost::consoleIsInteractive() { return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO); }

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
    send(std::string(kEnterProgramScreen));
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
  tooSmall_ = size_.columns > 0 && size_.rows > 0 && (size_.columns < kColumns || size_.rows < kRows);
}

void TerminalHost::show() {
  if (tooSmall_) {
    send(sizeNotice(size_.columns, size_.rows));
  } else if (havePresented_) {
    send(writer_.update(resolveFrame(shownPage_, shownPalette_, writer_.depth())));
  }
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
  timespec timeout{};
  if (until) timeout = timeoutUntil(*until);
  if (ppoll(fds, 2, until ? &timeout : nullptr, nullptr) <= 0) return false;  // the time is up, or a signal came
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
  if (decoder_.pending())
    escapeDeadline_ = Clock::now() + kLoneEscapeWait;
  else
    escapeDeadline_.reset();
}

void TerminalHost::pushKeys(Machine& machine) {
  for (std::string& key : decoded_) {
#ifdef TUVONEL_TEST_HOOKS
    if (key == kCrashKey) std::raise(SIGSEGV);
#endif
    machine.keyboard.push(std::move(key));  // a full buffer drops it, as the BIOS does
  }
  decoded_.clear();
}

void TerminalHost::terminalGone() {
  restore();
  throw ProgramExit{kTerminalGoneExitCode};
}

}  // namespace tuvonel::terminal
