/*
 * Starts a program on a new pseudo-terminal and plays the terminal's side of it. Output takes one
 * path: readSome() polls the master, appends the bytes to output_, feeds them to screen_ and notes
 * the arrival in lastByte_; the waits are loops around it that test the screen, the clock or the
 * program's end. Keys go the other way, through screen_ and writeOutgoing(). Two process ids are
 * kept, since in job mode the direct child only waits for the program: child_ is reaped, program_
 * gets the signals. Once reap() has set end_, the child is gone and must not be waited for again.
 */
#include "pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

extern char** environ;

namespace tuvonel::terminal::testing {
namespace {

std::string errorText() { return std::strerror(errno); }

// Rounds up, so 0.4 ms left gives 1 and not 0, which would make the caller's loop spin until the
// deadline. A moment already past gives 0, a poll that does not wait. Above a minute the result is
// cut to 60000, so a poll may return early and callers have to check their own deadline.
int pollTimeoutMs(TimePoint until) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count();
  return static_cast<int>(std::clamp<long long>(left, 0, 60'000));
}

double toMs(Duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// This process's environment with the terminal of the tests.
std::vector<std::string> testEnvironment() {
  // These replace inherited entries of the same name. Names are compared with their "=" included,
  // so "TERM=" does not match "TERMINFO=".
  const std::vector<std::string> own{"TERM=xterm-256color", "COLORTERM=truecolor", "LC_ALL=C.UTF-8"};
  std::vector<std::string> all;
  for (char** e = environ; *e; ++e) {
    const std::string_view entry(*e);
    const bool replaced = std::any_of(own.begin(), own.end(), [&](const std::string& o) {
      return entry.substr(0, entry.find('=') + 1) == std::string_view(o).substr(0, o.find('=') + 1);
    });
    if (!replaced) all.emplace_back(entry);
  }
  all.insert(all.end(), own.begin(), own.end());
  return all;
}

// In the child, with the terminal set up: becomes the program, or reports
// why it could not through `report`.
[[noreturn]] void execProgram(char* const argv[], char* const envp[], const char* workDir, int report) {
  // Resource limits survive exec, so the limit holds for the program too.
  const rlimit noCore{0, 0};
  setrlimit(RLIMIT_CORE, &noCore);  // the crash test leaves no core file
  if (chdir(workDir) == 0) execve(argv[0], argv, envp);
  // Reached when chdir or execve failed. errno is saved first because the write could change it.
  const int error = errno;
  (void)!write(report, &error, sizeof error);
  // Not exit(): this is a forked copy of the test, and its exit handlers and buffered output
  // belong to the parent.
  _exit(127);
}

// Like a shell: the program in its own process group, in the foreground,
// and this process ending the way the program ended.
[[noreturn]] void runAsJob(char* const argv[], char* const envp[], const char* workDir, int report, int pidPipe,
                           bool inBackground) {
  const pid_t job = fork();
  if (job == 0) {
    setpgid(0, 0);
    // A background process that calls tcsetpgrp gets SIGTTOU, which would stop the job before it
    // starts. The default is put back afterwards because an ignored signal stays ignored across
    // exec.
    signal(SIGTTOU, SIG_IGN);
    if (!inBackground) tcsetpgrp(0, getpid());
    signal(SIGTTOU, SIG_DFL);
    execProgram(argv, envp, workDir, report);
  }
  close(report);  // the job's exec closes the last copy
  // Done on both sides of the fork, so the group exists whichever process runs first.
  setpgid(job, job);
  // Lets start() learn the program's own id, since its fork only returned the id of this waiting
  // process.
  [[maybe_unused]] const ssize_t sent = write(pidPipe, &job, sizeof job);
  close(pidPipe);
  signal(SIGHUP, SIG_IGN);  // the hang-up is the program's to take
  int status = 0;
  // Without WUNTRACED this returns only when the job ends, so a stopped job keeps its parent
  // waiting, as under a shell.
  while (waitpid(job, &status, 0) < 0) {}
  if (WIFEXITED(status)) _exit(WEXITSTATUS(status));
  // Dies of the same signal, so that reap() sees the program's ending and not an ordinary exit.
  // The default action is needed first, above all for SIGHUP, ignored above. The _exit is reached
  // only if the signal did not kill.
  signal(WTERMSIG(status), SIG_DFL);
  raise(WTERMSIG(status));
  _exit(128 + WTERMSIG(status));
}

}  // namespace

PtySession::PtySession(Launch launch)
    : launch_(std::move(launch)), screen_(launch_.rows, launch_.columns, launch_.backColourErase) {
  screen_.answerGraphicsQueries(launch_.graphicsReplies);
  try {
    start();
  } catch (...) {
    if (master_ >= 0) close(master_);  // the destructor does not run for a failed constructor
    throw;
  }
}

PtySession::PtySession(const std::string& binary, const std::filesystem::path& folder, int rows, int columns,
                       bool asJob)
    : PtySession(Launch{.label = binary,
                        .program = binary,
                        .arguments = {},
                        .workDir = folder.string(),
                        .environment = testEnvironment(),
                        .rows = rows,
                        .columns = columns,
                        .graphicsReplies = {},
                        .backColourErase = true,  // as xterm-256color says
                        .answersQueries = false,
                        .asJob = asJob}) {}

// Opens the pty, forks and returns only once the program has been executed or has failed to be; a
// failure is thrown as PtyError.
void PtySession::start() {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(launch_.rows);
  size.ws_col = static_cast<unsigned short>(launch_.columns);
  int slave = -1;
  if (openpty(&master_, &slave, nullptr, nullptr, &size) != 0) fail("cannot open a pty: " + errorText());
  // The program must not inherit the master: a copy held there would keep the terminal alive after
  // closeTerminal(). The copies dup2 makes as 0, 1 and 2 do not carry the flag and stay open.
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  fcntl(slave, F_SETFD, FD_CLOEXEC);
  // Read before the fork, so the program cannot have changed them yet.
  tcgetattr(slave, &modesAtStart_);

  // Everything the child needs is made before fork: it only calls system calls.
  std::vector<char*> argv{launch_.program.data()};
  for (auto& a : launch_.arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (auto& e : launch_.environment) envp.push_back(e.data());
  envp.push_back(nullptr);

  // The child reports a failed exec through this pipe; a successful exec closes it.
  int report[2];
  int pidPipe[2] = {-1, -1};
  if (pipe2(report, O_CLOEXEC) != 0 || (launch_.asJob && pipe2(pidPipe, O_CLOEXEC) != 0)) {
    close(slave);
    fail("pipe: " + errorText());
  }
  started_ = Clock::now();
  child_ = fork();
  if (child_ < 0) fail("fork: " + errorText());
  if (child_ == 0) {
    close(report[0]);
    // Only a session leader without a controlling terminal can take one, so this must precede
    // TIOCSCTTY.
    setsid();
    ioctl(slave, TIOCSCTTY, 0);
    dup2(slave, 0);
    dup2(slave, 1);
    dup2(slave, 2);
    if (slave > 2) close(slave);
    if (launch_.asJob) {
      close(pidPipe[0]);
      runAsJob(argv.data(), envp.data(), launch_.workDir.c_str(), report[1], pidPipe[1], launch_.inBackground);
    }
    execProgram(argv.data(), envp.data(), launch_.workDir.c_str(), report[1]);
  }
  // While this process held the slave open, reading the master would never report that the
  // program's side has gone.
  close(slave);
  // Must be closed before the read below, which otherwise would never see the end of the pipe.
  close(report[1]);
  program_ = child_;
  if (launch_.asJob) {
    close(pidPipe[1]);
    if (read(pidPipe[0], &program_, sizeof program_) != sizeof program_) program_ = child_;
    close(pidPipe[0]);
  }
  int childError = 0;
  ssize_t got;
  // Blocks until exec closes the pipe (got is 0) or the child sends its errno.
  do got = read(report[0], &childError, sizeof childError);
  while (got < 0 && errno == EINTR);
  close(report[0]);
  if (got > 0) {
    // The failed child is collected here, because the destructor will not run after the throw.
    reap(true);
    fail("cannot start " + launch_.program + " in " + launch_.workDir + ": " + std::strerror(childError));
  }
  // readSome() reads until EAGAIN, so a blocking master would hang it after the last byte.
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  lastByte_ = started_;
}

PtySession::~PtySession() {
  if (child_ > 0 && !end_) {
    // In job mode the program goes first: killing only its waiting parent would leave it running.
    // With end_ set nothing is signalled, as the id may already belong to another process.
    if (program_ != child_) kill(program_, SIGKILL);
    kill(child_, SIGKILL);
    reap(true);
  }
  if (master_ >= 0) close(master_);
}

void PtySession::fail(const std::string& what) const {
  std::string message = launch_.label + ": " + what;
  if (!output_.empty()) message += "\nThe screen then:\n" + screen_.dump();
  throw PtyError(message);
}

// Returns true once the child has ended and keeps the result, so it may be called repeatedly.
// Without `block` it only looks. An exit with status 3 becomes {true, 3}, a death by SIGKILL
// {false, 9}.
bool PtySession::reap(bool block) {
  if (end_) return true;
  int status = 0;
  rusage usage{};
  pid_t got;
  do got = wait4(child_, &status, block ? 0 : WNOHANG, &usage);
  while (got < 0 && errno == EINTR);
  if (got != child_) return false;
  end_ = WIFEXITED(status) ? ProgramEnd{true, WEXITSTATUS(status)} : ProgramEnd{false, WTERMSIG(status)};
  maxRssKb_ = usage.ru_maxrss;
  return true;
}

std::size_t PtySession::readSome(TimePoint until) {
  if (closed_ || master_ < 0) return 0;
  pollfd fd{.fd = master_, .events = POLLIN, .revents = 0};
  const int ready = poll(&fd, 1, pollTimeoutMs(until));
  // Taken before the bytes are read and drawn, so the screen's own work is not counted in the
  // program's times.
  const TimePoint now = Clock::now();
  if (ready < 0) {
    // An interrupted poll counts as a time-out; the callers loop and check their deadlines.
    if (errno == EINTR) return 0;
    fail("poll: " + errorText());
  }
  if (ready == 0) return 0;
  std::size_t total = 0;
  char buffer[65536];
  for (;;) {
    const ssize_t got = read(master_, buffer, sizeof buffer);
    if (got > 0) {
      output_.append(buffer, static_cast<std::size_t>(got));
      screen_.feed({buffer, static_cast<std::size_t>(got)});
      total += static_cast<std::size_t>(got);
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && errno == EAGAIN) break;
    closed_ = true;  // EIO or end of file: no process has the terminal open any more
    break;
  }
  if (total > 0) lastByte_ = now;
  if (launch_.answersQueries) {
    writeOutgoing();  // answers to any query the program made
  } else {
    // Taken and dropped, since answers left in the queue would go out with the next key.
    screen_.takeOutgoing();  // a silent terminal
  }
  return total;
}

// The master is non-blocking, so a write may take only part of the bytes. When it takes none, this
// waits for room, for two seconds in all, and then fails.
void PtySession::writeOutgoing() {
  std::string bytes = screen_.takeOutgoing();
  std::string_view rest = bytes;
  const TimePoint deadline = Clock::now() + std::chrono::seconds(2);
  while (!rest.empty()) {
    const ssize_t put = write(master_, rest.data(), rest.size());
    if (put > 0) {
      rest.remove_prefix(static_cast<std::size_t>(put));
      continue;
    }
    if (put < 0 && errno == EINTR) continue;
    if (put < 0 && errno != EAGAIN) fail("cannot write to the pty: " + errorText());
    if (Clock::now() >= deadline) fail("the program reads no input");
    pollfd fd{.fd = master_, .events = POLLOUT, .revents = 0};
    poll(&fd, 1, pollTimeoutMs(deadline));
  }
}

bool PtySession::send(std::string_view bytes) {
  while (!bytes.empty()) {
    // Unlike writeOutgoing(), this does not wait for room: a full input queue ends it, with the
    // bytes before that point already sent.
    const ssize_t n = write(master_, bytes.data(), bytes.size());
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

void PtySession::send(Key key) {
  // The screen turns the key into bytes and queues them; writeOutgoing() sends the queue.
  screen_.press(key);
  writeOutgoing();
}

void PtySession::signal(int number) { kill(program_, number); }

bool PtySession::isStopped() const {
  std::ifstream stat("/proc/" + std::to_string(program_) + "/stat");
  std::string all((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The state letter follows the name in parentheses, and the name may hold parentheses itself: in
  // "12 (a) b) T 1" only the last ")" leads to the T. If the process is gone the text is empty and
  // the answer false.
  const auto close = all.rfind(')');
  return close != std::string::npos && close + 2 < all.size() && all[close + 2] == 'T';
}

void PtySession::resize(int rows, int columns) {
  // The screen changes first, so what the program draws on hearing of the new size meets a screen
  // of that size.
  screen_.resize(rows, columns);
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  ioctl(master_, TIOCSWINSZ, &size);  // the kernel tells the program with SIGWINCH
}

void PtySession::closeTerminal() {
  close(master_);
  // With -1, readSome() and unreadOutput() return 0 and the destructor does not close the
  // descriptor again.
  master_ = -1;
}

termios PtySession::modesNow() const {
  termios modes{};
  tcgetattr(master_, &modes);  // a pty's master reports its terminal's modes
  return modes;
}

bool PtySession::waitFor(const std::function<bool(const StrictTerminal&)>& done) {
  const auto giveUp = Clock::now() + kPatience;
  while (!done(screen_)) {
    if (Clock::now() >= giveUp) return false;
    // Once closed, readSome() returns at once; the sleep keeps the loop from spinning until
    // patience runs out.
    if (readSome(Clock::now() + 100ms) == 0 && closed_) usleep(5000);
  }
  return true;
}

bool PtySession::waitUntil(const std::function<bool()>& done) {
  const auto giveUp = Clock::now() + kPatience;
  while (!done()) {
    if (Clock::now() >= giveUp) return false;
    // The condition may rest on something other than output, such as isStopped(), so it is tried
    // again at least every 20 ms or so.
    if (readSome(Clock::now() + 20ms) == 0) usleep(5000);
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
  const auto giveUp = Clock::now() + patience;
  while (!end_ && Clock::now() < giveUp) {
    if (reap(false)) break;
    // With `reading` false the output stays in the pty, so a program that fills it blocks on its
    // writes.
    if (!reading || readSome(Clock::now() + 20ms) == 0) usleep(5000);
  }
  // Runs only after an end, without waiting, and even when `reading` is false. If patience ran
  // out, the result is empty.
  while (end_ && readSome(Clock::now()) > 0) {  // what it wrote last
  }
  return end_;
}

TimePoint PtySession::waitForText(const std::string& text, Duration limit) {
  const TimePoint deadline = Clock::now() + limit;
  for (;;) {
    // Looked at before closed_, so text drawn by the program's last bytes still counts. Text
    // already on the screen gives the time of the latest byte without waiting.
    if (screen_.shows(text)) return lastByte_;
    if (closed_) fail("ended before showing \"" + text + "\"");
    if (Clock::now() >= deadline) {
      fail("did not show \"" + text + "\" within " + std::to_string(static_cast<int>(toMs(limit))) + " ms");
    }
    readSome(deadline);
  }
}

TimePoint PtySession::waitQuiet(Duration quiet, Duration limit) {
  const TimePoint begun = Clock::now();
  const TimePoint deadline = begun + limit;
  for (;;) {
    // Silence before the call does not count. With `quiet` at 50 ms and a byte 30 ms into the
    // wait, the wait ends at 80 ms.
    const TimePoint quietSince = std::max(lastByte_, begun);
    const TimePoint quietAt = quietSince + quiet;
    if (Clock::now() >= quietAt || closed_) return lastByte_;
    if (Clock::now() >= deadline) {
      fail("still writing after " + std::to_string(static_cast<int>(toMs(limit))) + " ms");
    }
    readSome(std::min(quietAt, deadline));
  }
}

void PtySession::readIdle(Duration length) {
  const TimePoint begun = Clock::now();
  while (Clock::now() < begun + length) {
    if (closed_) fail("ended while idle");
    readSome(begun + length);
  }
}

KeyOutcome PtySession::press(Key key, Duration settle, Duration quiet) {
  const Duration limit = std::chrono::seconds(5);
  // Output still arriving from earlier would otherwise be taken for the answer to this key.
  waitQuiet(settle, limit);
  const std::size_t before = bytesRead();
  const TimePoint sent = Clock::now();
  send(key);
  const TimePoint deadline = sent + limit;
  while (bytesRead() == before) {
    if (closed_) fail("ended after a key");
    if (Clock::now() >= deadline) fail("wrote nothing within 5 s of a key");
    readSome(deadline);
  }
  // The loop stopped at the first batch, so lastByte_ is its arrival; after waitQuiet() it is that
  // of the last. A key at 0 with batches at 4 and 9 ms gives a latency of 4 and a toLastByte of 9.
  const Duration latency = lastByte_ - sent;
  waitQuiet(quiet, limit);
  return KeyOutcome{.bytes = bytesRead() - before, .latency = latency, .toLastByte = lastByte_ - sent};
}

EndOutcome PtySession::end(Key quitKey, Duration limit) {
  using std::chrono::milliseconds;
  EndOutcome outcome;
  const std::size_t before = bytesRead();
  try {
    if (!closed_) send(quitKey);
  } catch (const PtyError&) {
    // It may have ended already and closed its side: it is reaped below all the same.
  }
  // Output is read while waiting, because a program blocked on a full pty could not reach its
  // exit.
  const TimePoint deadline = Clock::now() + limit;
  while (!reap(false) && Clock::now() < deadline) readSome(std::min(deadline, Clock::now() + milliseconds(20)));
  // Noted before any signal is sent, so an end forced below does not count as the program's own.
  outcome.exitedByItself = end_.has_value();
  while (!closed_ && readSome(Clock::now() + milliseconds(50)) > 0) {}  // what it wrote just before it ended
  outcome.bytes = bytesRead() - before;
  if (!end_) {
    kill(child_, SIGTERM);
    const TimePoint termDeadline = Clock::now() + std::chrono::seconds(1);
    while (!reap(false) && Clock::now() < termDeadline)
      readSome(std::min(termDeadline, Clock::now() + milliseconds(20)));
    if (!end_) {
      kill(child_, SIGKILL);
      reap(true);
    }
  }
  // Filled in by reap(), so it is copied only after the last of those calls.
  outcome.maxRssKb = maxRssKb_;
  return outcome;
}

bool sameModes(const termios& a, const termios& b) {
  // Compared field by field, so padding inside the structure cannot make equal modes differ.
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
         std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

}  // namespace tuvonel::terminal::testing
