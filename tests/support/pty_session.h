#pragma once
// The real program in a pseudo-terminal: started in a scratch folder, fed
// keys and signals, its output kept and shown on a strict terminal.
#include <termios.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "scratch_folder.h"
#include "strict_terminal.h"

namespace tuvonel::terminal::testing {

using namespace std::chrono_literals;

// How long a test waits for something that should come at once. Only a
// guard against hanging: nothing is measured against it.
inline constexpr std::chrono::milliseconds kPatience = 20s;

// The folder a program is started in: forProgram() makes one.
using tuvonel::testing::forProgram;
using tuvonel::testing::ordinaryReadme;
using tuvonel::testing::ScratchFolder;

struct ProgramEnd {
  bool exited = false;  // else killed by a signal
  int code = 0;         // the exit status or the signal
};

class PtySession {
 public:
  // `asJob`: run the program as a shell runs a job, in its own process
  // group under a parent that waits for it, so a stop really stops it (the
  // kernel ignores stops in a group with no parent in the session).
  PtySession(const std::string& binary, const std::filesystem::path& folder, int rows = 25, int columns = 80,
             bool asJob = false);
  ~PtySession();

  // False when the terminal's input is full and the rest was dropped.
  bool send(std::string_view bytes);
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

  const StrictTerminal& screen() const { return screen_; }
  const std::string& output() const { return output_; }
  const termios& modesAtStart() const { return modesAtStart_; }
  termios modesNow() const;

 private:
  bool readSome(std::chrono::milliseconds wait);

  pid_t child_ = -1;    // what the test waits for
  pid_t program_ = -1;  // what signals go to: the program itself
  int master_ = -1;
  std::optional<ProgramEnd> end_;
  termios modesAtStart_{};
  std::string output_;
  StrictTerminal screen_;
};

bool sameModes(const termios& a, const termios& b);

}  // namespace tuvonel::terminal::testing
