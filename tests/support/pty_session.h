#pragma once
// A program in a pseudo-terminal of its own, drawing on a strict terminal:
// started in a folder, fed keys, bytes and signals, its output kept. The
// tests wait for what it shows and for its end; the benchmarks time its
// bytes and answer its queries as a real terminal would. Every read is
// non-blocking and every wait has a deadline.
#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "scratch_folder.h"
#include "strict_terminal.h"

namespace tuvonel::terminal::testing {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using TimePoint = Clock::time_point;
using Duration = Clock::duration;

// The folder a program is started in: forProgram() makes one.
using tuvonel::testing::forProgram;
using tuvonel::testing::ordinaryReadme;
using tuvonel::testing::ScratchFolder;

// How long a test waits for something that should come at once. Only a
// guard against hanging: nothing is measured against it.
inline constexpr std::chrono::milliseconds kPatience = 20s;

// A session that cannot go on: the message names the program and shows its screen.
struct PtyError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Launch {
  std::string label;  // for messages: "tuvonel", "less", ...
  std::string program;
  std::vector<std::string> arguments = {};
  std::string workDir = {};
  // "NAME=value", the whole environment; when empty, this process's with
  // the terminal of the tests (xterm-256color, truecolor, UTF-8).
  std::vector<std::string> environment = {};
  int rows = 25, columns = 80;
  std::string graphicsReplies = {};  // what the terminal answers to picture queries; none when empty
  bool backColourErase = false;      // erases in the current background, as terminfo's bce says
  // Whether the terminal answers the program's queries at all (a test's
  // terminal stays silent).
  bool answersQueries = true;
  // Run as a shell runs a job, in its own process group under a parent that
  // waits for it, so a stop really stops it (the kernel ignores stops in a
  // group with no parent in the session).
  bool asJob = false;
  // With asJob: started as `program &` is, the shell's group left in front.
  bool inBackground = false;
};

struct ProgramEnd {
  bool exited = false;  // else killed by a signal
  int code = 0;         // the exit status or the signal
};

struct KeyOutcome {
  std::size_t bytes = 0;  // written from the key until quiet again
  Duration latency{};     // from writing the key to the first byte back
  Duration toLastByte{};  // from writing the key to the last byte of its frame
};

struct EndOutcome {
  bool exitedByItself = false;  // rather than being killed
  long long maxRssKb = 0;       // wait4's ru_maxrss
  std::size_t bytes = 0;        // written from the quit key on
};

class PtySession {
 public:
  explicit PtySession(Launch launch);
  // The test's terminal: `binary` in `folder`, silent to queries, as
  // xterm-256color says it erases (bce).
  PtySession(const std::string& binary, const std::filesystem::path& folder, int rows = 25, int columns = 80,
             bool asJob = false);
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;
  ~PtySession();  // kills the program if it still runs

  pid_t pid() const { return program_; }
  TimePoint started() const { return started_; }
  const StrictTerminal& screen() const { return screen_; }
  const std::string& output() const { return output_; }
  std::size_t bytesRead() const { return output_.size(); }
  const termios& modesAtStart() const { return modesAtStart_; }
  termios modesNow() const;

  // False when the terminal's input is full and the rest was dropped.
  bool send(std::string_view bytes);
  void send(Key key);
  void signal(int number);
  void resize(int rows, int columns);
  void closeTerminal();  // the terminal window goes away

  // Reads output until `done` holds for the screen; false when it never does.
  bool waitFor(const std::function<bool(const StrictTerminal&)>& done);
  bool waitForText(std::string_view text);
  // Reads output until `done` holds; false when it never does.
  bool waitUntil(const std::function<bool()>& done);
  bool isStopped() const;
  // `reading`: false plays a terminal that has stopped taking output.
  std::optional<ProgramEnd> waitForEnd(std::chrono::milliseconds patience = kPatience, bool reading = true);
  // Bytes the program wrote that the terminal has not read yet.
  int unreadOutput() const;

  // Waits until the screen shows `text`; returns when the bytes that drew
  // it arrived. Throws PtyError when it does not within `limit`.
  TimePoint waitForText(const std::string& text, Duration limit);
  // Waits until nothing has come for `quiet`; returns when the last byte
  // came (the start of the wait if none did).
  TimePoint waitQuiet(Duration quiet, Duration limit);
  // Reads whatever comes for `length`; the program must not end meanwhile.
  void readIdle(Duration length);
  // After `settle` of quiet, sends the key and counts what comes back until
  // `quiet` has passed without output.
  KeyOutcome press(Key key, Duration settle, Duration quiet);
  // Sends the key that ends the program and waits up to `limit` for it to
  // end; then it is terminated, and killed.
  EndOutcome end(Key quitKey, Duration limit);

  // Throws PtyError: `what`, naming the program and showing its screen.
  [[noreturn]] void fail(const std::string& what) const;

 private:
  void start();
  // One poll until `until`, then whatever can be read: the bytes read (0 on
  // time-out or when the terminal closed).
  std::size_t readSome(TimePoint until);
  void writeOutgoing();
  bool reap(bool block);

  Launch launch_;
  StrictTerminal screen_;
  int master_ = -1;
  pid_t child_ = -1;    // what is waited for
  pid_t program_ = -1;  // what signals go to: the program itself
  std::optional<ProgramEnd> end_;
  bool closed_ = false;  // the program's side of the pty has gone
  long long maxRssKb_ = 0;
  termios modesAtStart_{};
  TimePoint started_{};
  TimePoint lastByte_{};
  std::string output_;
};

bool sameModes(const termios& a, const termios& b);

}  // namespace tuvonel::terminal::testing
