/*
 * Drives a tmux server by building shell command lines and running each through popen. Input for a
 * session goes out as send-keys, and the pane comes back as capture-pane text replayed into a
 * StrictTerminal, so tests judge cells and not raw bytes. The socket name is the only state kept
 * here, so a session must be started before it is typed into, resized or captured.
 */
#include "tmux_session.h"

#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "pty_session.h"

namespace tuvonel::terminal::testing {

std::string shellQuoted(const std::string& text) {
  std::string out = "'";
  // Nothing can be escaped inside single quotes, so a quote closes the string, adds an escaped one
  // and reopens it: it's becomes 'it'\''s'.
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

Tmux::Tmux() : socket_("tuvonel-test-" + std::to_string(getpid())) {}

Tmux::~Tmux() { run("kill-server 2>/dev/null"); }

bool Tmux::installed() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

std::string Tmux::run(const std::string& arguments) const {
  // The user's tmux configuration is kept out by -f /dev/null. The arguments reach sh as they are,
  // so callers quote their own text.
  const std::string command = "tmux -L " + socket_ + " -f /dev/null " + arguments;
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    std::array<char, 4096> buffer;
    std::size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
    pclose(pipe);
  }
  return out;
}

void Tmux::startShell(const std::string& session, int rows, int columns) const {
  run("new-session -d -s " + session + " -x " + std::to_string(columns) + " -y " + std::to_string(rows) + " sh");
}

void Tmux::resize(const std::string& session, int rows, int columns) const {
  run("resize-window -t " + session + " -x " + std::to_string(columns) + " -y " + std::to_string(rows));
}

void Tmux::startIn(const std::string& session, const std::filesystem::path& folder, const std::string& command) const {
  // The semicolon prints the status even when cd fails and the command never runs.
  typeLine(session, "cd " + shellQuoted(folder.string()) + " && " + command + "; echo status=$?");
}

void Tmux::typeLine(const std::string& session, const std::string& line) const {
  run("send-keys -t " + session + " " + shellQuoted(line) + " Enter");
}

void Tmux::capture(const std::string& session, StrictTerminal& screen) const {
  std::string pane = run("capture-pane -p -e -t " + session);
  if (!pane.empty() && pane.back() == '\n') pane.pop_back();  // a line feed on the last row would scroll
  // tmux writes each cell's colours only where they differ from the cell
  // before it, across line ends too: no reset at a line end.
  std::string fed = "\x1b[H\x1b[2J";
  // A bare line feed would keep the column, so each row also needs a carriage return.
  for (char c : pane) fed += c == '\n' ? std::string("\r\n") : std::string(1, c);
  screen.feed(fed);
}

bool Tmux::waitFor(const std::string& session, const std::function<bool(const StrictTerminal&)>& done, int rows,
                   int columns, std::chrono::milliseconds patience) const {
  const auto giveUp = std::chrono::steady_clock::now() + patience;
  for (;;) {
    // A fresh terminal each round holds no cells from an earlier capture.
    StrictTerminal screen(rows, columns);
    capture(session, screen);
    if (done(screen)) return true;
    // Checked after the capture, so even zero patience gets one look.
    if (std::chrono::steady_clock::now() >= giveUp) return false;
    std::this_thread::sleep_for(50ms);
  }
}

}  // namespace tuvonel::terminal::testing
