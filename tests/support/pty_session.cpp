#include "pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>

namespace tuvonel::terminal::testing {

namespace {

// In the child, with the terminal set up: becomes the program.
[[noreturn]] void execProgram(const std::string& binary, const std::filesystem::path& folder) {
  const rlimit noCore{0, 0};
  setrlimit(RLIMIT_CORE, &noCore);  // the crash test leaves no core file
  if (chdir(folder.c_str()) != 0) _exit(126);
  setenv("TERM", "xterm-256color", 1);
  setenv("COLORTERM", "truecolor", 1);
  setenv("LC_ALL", "C.UTF-8", 1);
  execl(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr));
  _exit(127);
}

// Like a shell: the program in its own process group, in the foreground,
// and this process ending the way the program ended.
[[noreturn]] void runAsJob(const std::string& binary, const std::filesystem::path& folder, int pidPipe) {
  const pid_t job = fork();
  if (job == 0) {
    setpgid(0, 0);
    signal(SIGTTOU, SIG_IGN);
    tcsetpgrp(0, getpid());
    signal(SIGTTOU, SIG_DFL);
    execProgram(binary, folder);
  }
  setpgid(job, job);
  [[maybe_unused]] const ssize_t sent = write(pidPipe, &job, sizeof job);
  close(pidPipe);
  signal(SIGHUP, SIG_IGN);  // the hang-up is the program's to take
  int status = 0;
  while (waitpid(job, &status, 0) < 0) {
  }
  if (WIFEXITED(status)) _exit(WEXITSTATUS(status));
  signal(WTERMSIG(status), SIG_DFL);
  raise(WTERMSIG(status));
  _exit(128 + WTERMSIG(status));
}

}  // namespace

PtySession::PtySession(const std::string& binary, const std::filesystem::path& folder, int rows, int columns,
                       bool asJob)
    : screen_(rows, columns, /*backColourErase=*/true) {  // as xterm-256color says (bce)
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  int slave = -1;
  if (openpty(&master_, &slave, nullptr, nullptr, &size) != 0) return;
  tcgetattr(slave, &modesAtStart_);
  int pidPipe[2] = {-1, -1};
  if (asJob && pipe(pidPipe) != 0) return;
  child_ = fork();
  if (child_ == 0) {
    setsid();
    ioctl(slave, TIOCSCTTY, 0);
    dup2(slave, 0);
    dup2(slave, 1);
    dup2(slave, 2);
    if (slave > 2) close(slave);
    close(master_);
    if (asJob) {
      close(pidPipe[0]);
      runAsJob(binary, folder, pidPipe[1]);
    }
    execProgram(binary, folder);
  }
  close(slave);
  program_ = child_;
  if (asJob) {
    close(pidPipe[1]);
    if (read(pidPipe[0], &program_, sizeof program_) != sizeof program_) program_ = child_;
    close(pidPipe[0]);
  }
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
}

PtySession::~PtySession() {
  if (child_ > 0 && !end_) {
    if (program_ != child_) kill(program_, SIGKILL);
    kill(child_, SIGKILL);
    waitpid(child_, nullptr, 0);
  }
  if (master_ >= 0) close(master_);
}

bool PtySession::send(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(master_, bytes.data(), bytes.size());
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

void PtySession::signal(int number) { kill(program_, number); }

bool PtySession::isStopped() const {
  std::ifstream stat("/proc/" + std::to_string(program_) + "/stat");
  std::string all((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const auto close = all.rfind(')');
  return close != std::string::npos && close + 2 < all.size() && all[close + 2] == 'T';
}

void PtySession::resize(int rows, int columns) {
  screen_.resize(rows, columns);
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  ioctl(master_, TIOCSWINSZ, &size);  // the kernel tells the program with SIGWINCH
}

void PtySession::closeTerminal() {
  close(master_);
  master_ = -1;
}

termios PtySession::modesNow() const {
  termios modes{};
  tcgetattr(master_, &modes);  // a pty's master reports its terminal's modes
  return modes;
}

bool PtySession::readSome(std::chrono::milliseconds wait) {
  if (master_ < 0) return false;
  pollfd p{master_, POLLIN, 0};
  if (poll(&p, 1, static_cast<int>(wait.count())) <= 0) return false;
  char buffer[8192];
  const ssize_t n = read(master_, buffer, sizeof buffer);
  if (n <= 0) return false;  // EIO: every program on the terminal has closed it
  output_.append(buffer, static_cast<std::size_t>(n));
  screen_.feed(std::string_view(buffer, static_cast<std::size_t>(n)));
  return true;
}

bool PtySession::waitFor(const std::function<bool(const StrictTerminal&)>& done) {
  const auto giveUp = std::chrono::steady_clock::now() + kPatience;
  while (!done(screen_)) {
    if (std::chrono::steady_clock::now() >= giveUp) return false;
    readSome(100ms);
  }
  return true;
}

bool PtySession::waitUntil(const std::function<bool()>& done) {
  const auto giveUp = std::chrono::steady_clock::now() + kPatience;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= giveUp) return false;
    if (!readSome(20ms)) usleep(5000);
  }
  return true;
}

bool PtySession::waitForText(std::string_view text) {
  return waitFor([text](const StrictTerminal& screen) { return screen.shows(text); });
}

int PtySession::unreadOutput() const {
  int bytes = 0;
  return master_ >= 0 && ioctl(master_, FIONREAD, &bytes) == 0 ? bytes : 0;
}

std::optional<ProgramEnd> PtySession::waitForEnd(std::chrono::milliseconds patience, bool reading) {
  const auto giveUp = std::chrono::steady_clock::now() + patience;
  while (!end_ && std::chrono::steady_clock::now() < giveUp) {
    int status = 0;
    if (waitpid(child_, &status, WNOHANG) == child_) {
      end_ = WIFEXITED(status) ? ProgramEnd{true, WEXITSTATUS(status)} : ProgramEnd{false, WTERMSIG(status)};
      break;
    }
    if (!reading || !readSome(20ms)) usleep(5000);
  }
  while (end_ && readSome(0ms)) {  // what it wrote last
  }
  return end_;
}

bool sameModes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
         std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

}  // namespace tuvonel::terminal::testing
