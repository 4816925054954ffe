/*
 * Runs one program on a pseudo-terminal, feeds what it writes to an emulated screen and times it
 * by the arrival of its bytes. The constructor forks and execs the program; from then on output
 * comes in through readSome, which drains the master, feeds the screen, advances bytesRead_ and
 * lastByte_ and sends back the answers the screen has queued. The waits loop on readSome until the
 * screen or lastByte_ satisfies them, and press, idle and end take differences of bytesRead_
 * around such loops. end comes last, since it leaves the process reaped.
 */
#include "pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "proc_stats.h"

namespace tuvonel::bench {
namespace {

std::string errorText() { return std::strerror(errno); }

// Rounds up, so that 0.3 ms left becomes a poll of 1 ms and not one of 0 ms that would spin until
// the deadline. A deadline already past gives 0, a poll that only looks; a distant one is cut to
// 60 s, so callers must loop and check the clock themselves.
int pollTimeoutMs(TimePoint until) {
  const auto left = std::chrono::ceil<milliseconds>(until - Clock::now()).count();
  return static_cast<int>(std::clamp<long long>(left, 0, 60'000));
}

double toMs(Duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

}  // namespace

PtySession::PtySession(Launch launch) : launch_(std::move(launch)), screen_(launch_.rows, launch_.columns) {
  screen_.answerGraphicsQueries(launch_.graphicsReplies);
  try {
    start();
  } catch (...) {
    if (master_ >= 0) close(master_);  // the destructor does not run for a failed constructor
    throw;
  }
}

void PtySession::start() {
  // O_NOCTTY keeps the pty from becoming the benchmark's own controlling terminal. O_CLOEXEC keeps
  // the master out of the program, where a copy would stop our close from hanging up the terminal.
  master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) fail("cannot open a pty: " + errorText());
  char slaveName[128];
  if (ptsname_r(master_, slaveName, sizeof slaveName) != 0) fail("no pty name: " + errorText());
  const winsize size{.ws_row = static_cast<unsigned short>(launch_.rows),
                     .ws_col = static_cast<unsigned short>(launch_.columns), .ws_xpixel = 0, .ws_ypixel = 0};
  // Sized before the fork, so the program finds the right size the first time it asks.
  if (ioctl(master_, TIOCSWINSZ, &size) != 0) fail("cannot size the pty: " + errorText());

  // Everything the child needs is made before fork: it only calls system calls.
  std::vector<char*> argv{launch_.program.data()};
  // These pointers lead into launch_'s own strings, so launch_ must stay unchanged until the fork.
  for (auto& a : launch_.arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (auto& e : launch_.environment) envp.push_back(e.data());
  envp.push_back(nullptr);

  // The child reports a failed exec through this pipe; a successful exec closes it.
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) fail("pipe: " + errorText());
  // Taken before the fork, so start-up figures include the fork and the exec.
  started_ = Clock::now();
  pid_ = fork();
  if (pid_ < 0) fail("fork: " + errorText());
  if (pid_ == 0) {
    close(report[0]);
    // TIOCSCTTY below needs a session leader without a controlling terminal, which setsid makes of
    // the child.
    setsid();
    const int slave = open(slaveName, O_RDWR);
    if (slave >= 0) {
      ioctl(slave, TIOCSCTTY, 0);
      dup2(slave, 0);
      dup2(slave, 1);
      dup2(slave, 2);
      // A slave numbered 0 to 2 is itself one of the standard descriptors and must stay open.
      if (slave > 2) close(slave);
      if (chdir(launch_.workDir.c_str()) == 0) execve(argv[0], argv.data(), envp.data());
    }
    // Reached when open, chdir or execve failed; errno is saved before the write can change it.
    const int error = errno;
    (void)!write(report[1], &error, sizeof error);
    // Unlike exit, this neither runs the parent's exit handlers nor flushes its copied output
    // buffers a second time.
    _exit(127);
  }
  // While the parent holds a write end, the read below would never see end of file after a
  // successful exec.
  close(report[1]);
  int childError = 0;
  ssize_t got;
  do got = read(report[0], &childError, sizeof childError);
  while (got < 0 && errno == EINTR);
  close(report[0]);
  // Bytes mean the child sent its errno; 0 means the exec closed the pipe.
  if (got > 0) {
    reap(true);
    fail("cannot start " + launch_.program + " in " + launch_.workDir + ": " + std::strerror(childError));
  }
  // readSome reads until EAGAIN; on a blocking master its last read would hang.
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  lastByte_ = started_;
}

PtySession::~PtySession() {
  // A reaped pid may already belong to another process, so it must not be signalled. The kill
  // comes first because the blocking reap would otherwise wait for a program that may never end.
  if (!reaped_ && pid_ > 0) {
    kill(pid_, SIGKILL);
    reap(true);
  }
  if (master_ >= 0) close(master_);
}

void PtySession::fail(const std::string& what) const {
  std::string message = launch_.label + ": " + what;
  if (bytesRead_ > 0) message += "\nThe screen then:\n" + screen_.dump();
  throw BenchError(message);
}

// Returns true once the process has been collected, at once on later calls; a non-blocking call
// returns false while it still runs. wait4 supplies the peak memory along with the status.
bool PtySession::reap(bool block) {
  if (reaped_) return true;
  int status = 0;
  rusage usage{};
  pid_t got;
  do got = wait4(pid_, &status, block ? 0 : WNOHANG, &usage);
  while (got < 0 && errno == EINTR);
  if (got != pid_) return false;
  reaped_ = true;
  maxRssKb_ = usage.ru_maxrss;
  return true;
}

std::size_t PtySession::readSome(TimePoint until) {
  if (closed_) return 0;
  pollfd fd{.fd = master_, .events = POLLIN, .revents = 0};
  const int ready = poll(&fd, 1, pollTimeoutMs(until));
  // Stamped before the drain, so the time the emulated screen needs to parse the bytes is not
  // charged to the program.
  const TimePoint now = Clock::now();
  if (ready < 0) {
    if (errno == EINTR) return 0;
    fail("poll: " + errorText());
  }
  if (ready == 0) return 0;
  std::size_t total = 0;
  char buffer[65536];
  for (;;) {
    const ssize_t got = read(master_, buffer, sizeof buffer);
    if (got > 0) {
      screen_.feed({buffer, static_cast<std::size_t>(got)});
      total += static_cast<std::size_t>(got);
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && errno == EAGAIN) break;
    closed_ = true;  // EIO or end of file: no process has the terminal open any more
    break;
  }
  if (total > 0) {
    bytesRead_ += total;
    lastByte_ = now;
  }
  writeOutgoing();  // answers to any query the program made
  return total;
}

// Sends the queued bytes in as many pieces as the pty takes. EAGAIN means its input queue is full;
// the wait for room ends after 2 s in all, not per piece.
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

TimePoint PtySession::waitForText(const std::string& text, Duration limit) {
  const TimePoint deadline = Clock::now() + limit;
  for (;;) {
    // Checked before closed_ and the deadline, so text that came with the program's last bytes
    // still counts.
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
    // Silence before the call earns nothing: with a quiet of 200 ms and the last byte 1 s ago, the
    // wait still takes 200 ms. Each new byte moves quietAt on.
    const TimePoint quietSince = std::max(lastByte_, begun);
    const TimePoint quietAt = quietSince + quiet;
    if (Clock::now() >= quietAt || closed_) return lastByte_;
    if (Clock::now() >= deadline) {
      fail("still writing after " + std::to_string(static_cast<int>(toMs(limit))) + " ms");
    }
    readSome(std::min(quietAt, deadline));
  }
}

IdleOutcome PtySession::idle(Duration length) {
  const auto cpuBefore = cpuTimeOf(pid_);
  const auto ticksBefore = statTimesOf(pid_);
  const auto switchesBefore = contextSwitchesOf(pid_);
  const std::size_t bytesBefore = bytesRead_;
  const TimePoint begun = Clock::now();
  while (Clock::now() < begun + length) {
    if (closed_) fail("ended while idle");
    // Reading on keeps a program that draws while idle from blocking on a full pty, and counts its
    // bytes.
    readSome(begun + length);
  }
  const auto cpuAfter = cpuTimeOf(pid_);
  const auto ticksAfter = statTimesOf(pid_);
  const auto switchesAfter = contextSwitchesOf(pid_);
  const TimePoint finished = Clock::now();
  if (!cpuBefore || !cpuAfter || !ticksBefore || !ticksAfter || !switchesBefore || !switchesAfter) {
    fail("cannot read its CPU time");
  }
  return IdleOutcome{
      .wall = finished - begun,
      .cpu = *cpuAfter - *cpuBefore,
      .statTicks = (ticksAfter->userTicks + ticksAfter->systemTicks) - (ticksBefore->userTicks + ticksBefore->systemTicks),
      .wakeups = *switchesAfter - *switchesBefore,
      .bytes = bytesRead_ - bytesBefore,
  };
}

void PtySession::send(Key key) {
  screen_.press(key);
  writeOutgoing();
}

KeyOutcome PtySession::press(Key key, Duration settle, Duration quiet) {
  const Duration limit = std::chrono::seconds(5);
  // Late output of an earlier key would otherwise be counted for this one.
  waitQuiet(settle, limit);
  const std::size_t before = bytesRead_;
  const TimePoint sent = Clock::now();
  send(key);
  const TimePoint deadline = sent + limit;
  while (bytesRead_ == before) {
    if (closed_) fail("ended after a key");
    if (Clock::now() >= deadline) fail("wrote nothing within 5 s of a key");
    readSome(deadline);
  }
  // Must precede waitQuiet, which moves lastByte_ on. If the first bytes come after 4 ms and the
  // last after 9 ms, latency is 4 ms and toLastByte 9 ms; the quiet time is in neither.
  const Duration latency = lastByte_ - sent;
  waitQuiet(quiet, limit);
  return KeyOutcome{.bytes = bytesRead_ - before, .latency = latency, .toLastByte = lastByte_ - sent};
}

EndOutcome PtySession::end(Key quitKey, Duration limit) {
  EndOutcome outcome;
  const std::size_t before = bytesRead_;
  try {
    if (!closed_) send(quitKey);
  } catch (const BenchError&) {
    // It may have ended already and closed its side: it is reaped below all the same.
  }
  // The loop below reads between its checks, since a program stuck on a full pty could not end.
  const TimePoint deadline = Clock::now() + limit;
  while (!reap(false) && Clock::now() < deadline) readSome(std::min(deadline, Clock::now() + milliseconds(20)));
  // Noted before any signal is sent, so an end forced below does not count.
  outcome.exitedByItself = reaped_;
  while (!closed_ && readSome(Clock::now() + milliseconds(50)) > 0) {
  }  // what it wrote just before it ended
  outcome.bytes = bytesRead_ - before;
  if (!reaped_) {
    kill(pid_, SIGTERM);
    const TimePoint termDeadline = Clock::now() + std::chrono::seconds(1);
    while (!reap(false) && Clock::now() < termDeadline) readSome(std::min(termDeadline, Clock::now() + milliseconds(20)));
    if (!reaped_) {
      kill(pid_, SIGKILL);
      reap(true);
    }
  }
  // Set by reap, which has succeeded on each path by now.
  outcome.maxRssKb = maxRssKb_;
  return outcome;
}

}  // namespace tuvonel::bench
