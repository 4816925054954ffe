#include "backends/terminal/terminal_signals.h"

#include <fcntl.h>
#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <iterator>

namespace tuvonel::terminal {
namespace {

// Everything the handlers touch, set up before any handler is installed.
int ttyFd = -1;
termios originalModes{};
// A copy of its own: whatever the caller built them in (the Linux console's
// object among them) may be gone while a handler is installed.
char restoreData[kMaxRestoreBytes];
std::size_t restoreSize = 0;
std::atomic<bool> armed{false};
std::atomic<bool> screenTaken{false};
std::atomic<bool> reportsAsked{false};
void (*rescueStep)() = nullptr;
int wakePipe[2] = {-1, -1};
volatile std::sig_atomic_t resizedFlag = 0;
volatile std::sig_atomic_t continuedFlag = 0;
alignas(16) char crashStack[64 * 1024];  // a stack overflow still gets the terminal back

// Every other signal's default action ends the process (the real-time ones
// included): the terminal comes back first.
constexpr int kNotEnding[] = {SIGKILL, SIGSTOP, SIGTSTP, SIGTTIN, SIGTTOU, SIGCONT, SIGCHLD, SIGURG, SIGWINCH, SIGPIPE};
// Faults: their handler runs on a stack of its own.
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL, SIGSYS, SIGTRAP};
// How long the way out waits for a terminal that takes no output.
constexpr int kStallMilliseconds = 500;
// How long it waits for the answer that ends the mouse reports on their way.
constexpr int kReportsMilliseconds = 300;
// The stops a job gets from its terminal, each handled as the others.
constexpr int kStopSignals[] = {SIGTSTP, SIGTTIN, SIGTTOU};

template <std::size_t N>
bool isOneOf(int signal, const int (&list)[N]) {
  for (int s : list)
    if (s == signal) return true;
  return false;
}

static_assert(std::atomic<bool>::is_always_lock_free, "the rescue flag is used in signal handlers");

long long millisecondsNow() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

// Writes without ever blocking for long: a terminal that takes nothing for
// kStallMilliseconds (frozen, a stalled link, output suspended) is given up.
// Async-signal-safe. True when everything was written.
bool writeBounded(int fd, const char* data, std::size_t size) {
  long long giveUp = millisecondsNow() + kStallMilliseconds;
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n > 0) {
      data += n;
      size -= static_cast<std::size_t>(n);
      giveUp = millisecondsNow() + kStallMilliseconds;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN) return false;
    const long long left = giveUp - millisecondsNow();
    if (left <= 0) return false;
    pollfd out{fd, POLLOUT, 0};
    ::poll(&out, 1, static_cast<int>(left));
  }
  return true;
}

// The restore sequence, never blocking: when the terminal is stuck on
// output the program wrote before, that output is thrown away for it.
void writeRestoreBytes() {
  const int flags = ::fcntl(ttyFd, F_GETFL);
  ::fcntl(ttyFd, F_SETFL, flags | O_NONBLOCK);
  if (!writeBounded(ttyFd, restoreData, restoreSize)) {
    tcflush(ttyFd, TCOFLUSH);
    writeBounded(ttyFd, restoreData, restoreSize);
  }
  ::fcntl(ttyFd, F_SETFL, flags);
}

// With reporting off, reads and drops what the terminal sent before: the
// status it is asked for comes back after every report it sent earlier.
// A terminal that does not answer is waited for kReportsMilliseconds.
void dropReportsOnTheirWay() {
  static constexpr char kAskStatus[] = "\x1b[5n";
  static constexpr char kStatus[] = "\x1b[0n";
  if (!writeBounded(ttyFd, kAskStatus, sizeof kAskStatus - 1)) return;
  const long long giveUp = millisecondsNow() + kReportsMilliseconds;
  std::size_t matched = 0;
  for (;;) {
    const long long left = giveUp - millisecondsNow();
    if (left <= 0) return;
    pollfd in{ttyFd, POLLIN, 0};
    if (::poll(&in, 1, static_cast<int>(left)) <= 0) continue;
    char bytes[256];
    const ssize_t n = ::read(ttyFd, bytes, sizeof bytes);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) return;
    for (ssize_t i = 0; i < n; ++i) {
      matched = bytes[i] == kStatus[matched] ? matched + 1 : (bytes[i] == kStatus[0] ? 1 : 0);
      if (matched == sizeof kStatus - 1) return;
    }
  }
}

bool sameModes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
         std::equal(std::begin(a.c_cc), std::end(a.c_cc), std::begin(b.c_cc));
}

void wake() {
  const char byte = 1;
  [[maybe_unused]] const ssize_t ignored = ::write(wakePipe[1], &byte, 1);
}

void setDisposition(int signal, void (*handler)(int), int flags = SA_RESTART) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

void dieBy(int signal) {
  setDisposition(signal, SIG_DFL, 0);
  // Blocked while its handler runs: it comes again when the handler returns,
  // now with the default action (a fault comes again by itself).
  raise(signal);
}

extern "C" void onEndingSignal(int signal) {
  rescueTerminal();
  dieBy(signal);
}

extern "C" void onStop(int signal) {
  const int savedErrno = errno;
  const bool wasArmed = armed.load();
  const bool hadScreen = screenTaken.load();
  rescueTerminal();
  setDisposition(signal, SIG_DFL, 0);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, signal);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  raise(signal);  // stopped here until continued
  setDisposition(signal, onStop);
  if (wasArmed) {
    // Armed again at once: with the screen not yet taken again, a way out
    // now writes nothing.
    armed.store(true);
    if (hadScreen) {
      continuedFlag = 1;
      wake();
    }
  }
  errno = savedErrno;
}

extern "C" void onEvent(int signal) {
  const int savedErrno = errno;
  if (signal == SIGWINCH) resizedFlag = 1;
  if (signal == SIGCONT) continuedFlag = 1;
  wake();
  errno = savedErrno;
}

// Leaves alone a signal the caller chose to ignore (nohup, a background job).
void catchUnlessIgnored(int signal, void (*handler)(int), int flags) {
  struct sigaction old {};
  if (sigaction(signal, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) return;  // the C library's own
  setDisposition(signal, handler, flags);
}

}  // namespace

bool installTerminalSignals(int fd, const termios& original, std::string_view restoreBytes) {
  if (restoreBytes.size() > sizeof restoreData) return false;
  // Not armed yet, or disarmed: no handler reads these while they change.
  ttyFd = fd;
  originalModes = original;
  std::copy(restoreBytes.begin(), restoreBytes.end(), restoreData);
  restoreSize = restoreBytes.size();
  if (wakePipe[0] < 0 && pipe2(wakePipe, O_NONBLOCK | O_CLOEXEC) != 0) return false;

  stack_t stack{};
  stack.ss_sp = crashStack;
  stack.ss_size = sizeof crashStack;
  sigaltstack(&stack, nullptr);

  for (int signal = 1; signal <= SIGRTMAX; ++signal) {
    if (isOneOf(signal, kNotEnding)) continue;
    catchUnlessIgnored(signal, onEndingSignal, isOneOf(signal, kCrashSignals) ? SA_ONSTACK : 0);
  }
  for (int signal : kStopSignals) catchUnlessIgnored(signal, onStop, SA_RESTART);
  setDisposition(SIGCONT, onEvent);
  setDisposition(SIGWINCH, onEvent);
  setDisposition(SIGPIPE, SIG_IGN, 0);  // a closed standard output is an error to note, not a death
  return true;
}

void setTerminalRescueStep(void (*step)()) { rescueStep = step; }

void armTerminalRescue() { armed.store(true); }

void noteScreenTaken(bool reports) {
  reportsAsked.store(reports);
  screenTaken.store(true);
}

void rescueTerminal() {
  if (!armed.exchange(false)) return;
  const int savedErrno = errno;
  // A background process would be stopped for changing the modes or
  // reading; with SIGTTOU and SIGTTIN blocked the change is made.
  sigset_t job, previous;
  sigemptyset(&job);
  sigaddset(&job, SIGTTOU);
  sigaddset(&job, SIGTTIN);
  sigprocmask(SIG_BLOCK, &job, &previous);
  if (screenTaken.exchange(false)) {
    if (rescueStep) rescueStep();
    writeRestoreBytes();
    if (reportsAsked.exchange(false)) dropReportsOnTheirWay();
    tcflush(ttyFd, TCIFLUSH);  // keys typed for the program do not go to the shell
  }
  termios now{};
  if (tcgetattr(ttyFd, &now) != 0 || !sameModes(now, originalModes)) tcsetattr(ttyFd, TCSANOW, &originalModes);
  sigprocmask(SIG_SETMASK, &previous, nullptr);
  errno = savedErrno;
}

int signalWakeFd() { return wakePipe[0]; }

void drainSignalWake() {
  char drain[64];
  while (::read(wakePipe[0], drain, sizeof drain) > 0) {}
}

SignalEvents takeSignalEvents() {
  SignalEvents events;
  if (resizedFlag) {
    resizedFlag = 0;
    events.resized = true;
  }
  if (continuedFlag) {
    continuedFlag = 0;
    events.continued = true;
  }
  return events;
}

}  // namespace tuvonel::terminal
