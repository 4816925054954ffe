#pragma once
// A private tmux server, gone with the test: commands typed into a shell in
// a pane, and the pane read back with its colours on a strict terminal.
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "strict_terminal.h"

namespace tuvonel::terminal::testing {

// Quoted for sh.
std::string shellQuoted(const std::string& text);

class Tmux {
 public:
  Tmux();
  ~Tmux();
  Tmux(const Tmux&) = delete;
  Tmux& operator=(const Tmux&) = delete;

  static bool installed();

  // Runs `tmux ARGUMENTS` on this server; returns what it printed.
  std::string run(const std::string& arguments) const;
  // A session named `session` running sh in a pane of rows x columns.
  void startShell(const std::string& session, int rows, int columns) const;
  void resize(const std::string& session, int rows, int columns) const;
  // Types `line` into the session's shell and presses Enter.
  void typeLine(const std::string& session, const std::string& line) const;
  // Types `command` at the shell in `folder`, then the status it ended with.
  void startIn(const std::string& session, const std::filesystem::path& folder, const std::string& command) const;

  // The pane with its colours, shown on a strict terminal.
  void capture(const std::string& session, StrictTerminal& screen) const;
  bool waitFor(const std::string& session, const std::function<bool(const StrictTerminal&)>& done, int rows = 25,
               int columns = 80, std::chrono::milliseconds patience = std::chrono::seconds(20)) const;

 private:
  std::string socket_;
};

}  // namespace tuvonel::terminal::testing
