#include "backends/terminal/terminal_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>

namespace tuvonel::terminal {
namespace {

// Everything the handlers touch, set up before any handler is installed.
int ttyFd = -1;
termios originalModes{};
const char* restoreData = nullptr;
std::size_t restoreSize = 0;
std::atomic<bool> armed{false};
int wakePipe[2] = {-1, -1};
volatile std::sig_atomic_t resizedFlag = 0;
volatile std::sig_atomic_t continuedFlag = 0;
alignas(16) char crashStack[64 * 1024];  // a stack overflow still gets the terminal back

// The default action of these ends the process: the terminal comes back first.
constexpr int kEndingSignals[] = {SIGHUP, SIGINT,  SIGQUIT, SIGTERM, SIGUSR1,   SIGUSR2, SIGALRM,
                                  SIGPWR, SIGXCPU, SIGXFSZ, SIGVTALRM};
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL, SIGSYS};

static_assert(std::atomic<bool>::is_always_lock_free, "the rescue flag is used in signal handlers");

void writeAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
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

extern "C" void onStop(int) {
  const int savedErrno = errno;
  const bool wasArmed = armed.load();
  rescueTerminal();
  setDisposition(SIGTSTP, SIG_DFL, 0);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  raise(SIGTSTP);  // stopped here until continued
  setDisposition(SIGTSTP, onStop);
  if (wasArmed) {
    continuedFlag = 1;
    wake();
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
  sigaction(signal, nullptr, &old);
  if (old.sa_handler == SIG_IGN) return;
  setDisposition(signal, handler, flags);
}

}  // namespace

bool installTerminalSignals(int fd, const termios& original, std::string_view restoreBytes) {
  ttyFd = fd;
  originalModes = original;
  restoreData = restoreBytes.data();
  restoreSize = restoreBytes.size();
  if (wakePipe[0] < 0 && pipe2(wakePipe, O_NONBLOCK | O_CLOEXEC) != 0) return false;

  stack_t stack{};
  stack.ss_sp = crashStack;
  stack.ss_size = sizeof crashStack;
  sigaltstack(&stack, nullptr);

  for (int signal : kEndingSignals) catchUnlessIgnored(signal, onEndingSignal, 0);
  for (int signal : kCrashSignals) catchUnlessIgnored(signal, onEndingSignal, SA_ONSTACK);
  catchUnlessIgnored(SIGTSTP, onStop, SA_RESTART);
  setDisposition(SIGCONT, onEvent);
  setDisposition(SIGWINCH, onEvent);
  setDisposition(SIGPIPE, SIG_IGN, 0);  // a closed standard output is an error to note, not a death
  return true;
}

void armTerminalRescue() { armed.store(true); }

void rescueTerminal() {
  if (!armed.exchange(false)) return;
  const int savedErrno = errno;
  // A background process would be stopped for changing the modes; with
  // SIGTTOU blocked the change is made.
  sigset_t ttou, previous;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  sigprocmask(SIG_BLOCK, &ttou, &previous);
  writeAll(ttyFd, restoreData, restoreSize);
  tcflush(ttyFd, TCIFLUSH);  // keys typed for the program do not go to the shell
  tcsetattr(ttyFd, TCSANOW, &originalModes);
  sigprocmask(SIG_SETMASK, &previous, nullptr);
  errno = savedErrno;
}

int signalWakeFd() { return wakePipe[0]; }

void drainSignalWake() {
  char drain[64];
  while (::read(wakePipe[0], drain, sizeof drain) > 0) {
  }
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
