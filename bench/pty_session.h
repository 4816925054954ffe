#pragma once
// One measured program on a pseudo-terminal of its own. Every read is
// non-blocking and every wait has a deadline: a program that hangs or never
// draws what is awaited ends the run with a message, never a hang.
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "strict_terminal.h"

namespace tuvonel::bench {

using Clock = std::chrono::steady_clock;
using TimePoint = Clock::time_point;
using Duration = Clock::duration;
using std::chrono::milliseconds;
using terminal::testing::Key;

struct BenchError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Launch {
  std::string label;  // for messages: "tuvonel", "less", ...
  std::string program;
  std::vector<std::string> arguments;
  std::string workDir;
  std::vector<std::string> environment;  // "NAME=value", the whole environment
  int rows = 25, columns = 80;
  std::string graphicsReplies;  // what the terminal answers to picture queries; none when empty
};

struct KeyOutcome {
  std::size_t bytes = 0;    // written from the key until quiet again
  Duration latency{};       // from writing the key to the first byte back
  Duration toLastByte{};    // from writing the key to the last byte of its frame
};

struct IdleOutcome {
  Duration wall{};
  std::chrono::nanoseconds cpu{};  // from the process's CPU-time clock
  long long statTicks = 0;         // utime + stime from /proc/<pid>/stat
  long long wakeups = 0;           // context switches meanwhile
  std::size_t bytes = 0;           // written while idle
};

struct EndOutcome {
  bool exitedByItself = false;  // rather than being killed
  long long maxRssKb = 0;       // wait4's ru_maxrss
  std::size_t bytes = 0;        // written from the quit key on
};

class PtySession {
 public:
  explicit PtySession(Launch launch);
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;
  ~PtySession();  // kills the program if it still runs

  pid_t pid() const { return pid_; }
  TimePoint started() const { return started_; }
  const terminal::testing::StrictTerminal& screen() const { return screen_; }
  std::size_t bytesRead() const { return bytesRead_; }

  // Waits until the screen shows `text`; returns when the bytes that drew
  // it arrived.
  TimePoint waitForText(const std::string& text, Duration limit);
  // Waits until nothing has come for `quiet`; returns when the last byte
  // came (the start of the wait if none did).
  TimePoint waitQuiet(Duration quiet, Duration limit);
  // Reads for `length` while measuring the CPU the program uses.
  IdleOutcome idle(Duration length);

  void send(Key key);
  // After `settle` of quiet, sends the key and counts what comes back until
  // `quiet` has passed without output.
  KeyOutcome press(Key key, Duration settle, Duration quiet);

  // Sends the key that ends the program and waits up to `limit` for it to
  // end; then it is terminated, and killed.
  EndOutcome end(Key quitKey, Duration limit);

 private:
  void start();
  // One poll until `until`, then whatever can be read: the bytes read (0 on
  // time-out or when the terminal closed).
  std::size_t readSome(TimePoint until);
  void writeOutgoing();
  [[noreturn]] void fail(const std::string& what) const;
  bool reap(bool block);

  Launch launch_;
  terminal::testing::StrictTerminal screen_;
  int master_ = -1;
  pid_t pid_ = -1;
  bool reaped_ = false;
  bool closed_ = false;  // the program's side of the pty has gone
  long long maxRssKb_ = 0;
  TimePoint started_{};
  TimePoint lastByte_{};
  std::size_t bytesRead_ = 0;
};

}  // namespace tuvonel::bench
