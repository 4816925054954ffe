// End to end in tmux, a terminal that has no background-colour erase: the
// start screen, a highlight move, and Esc back to the shell.
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>

#include "pty_session.h"
#include "strict_terminal.h"

namespace tuvonel::terminal::testing {
namespace {

const std::string kProgram = TUVONEL_BINARY;

std::string quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// A private tmux server, gone with the test.
class Tmux {
 public:
  Tmux() : socket_("tuvonel-smoke-" + std::to_string(getpid())) {}
  ~Tmux() { run("kill-server 2>/dev/null"); }

  std::string run(const std::string& arguments) const {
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

  // The pane with its colours, shown on a strict terminal.
  void capture(StrictTerminal& screen) const {
    std::string pane = run("capture-pane -p -e -t smoke");
    if (!pane.empty() && pane.back() == '\n') pane.pop_back();  // a line feed on the last row would scroll
    std::string fed = "\x1b[H\x1b[2J";
    for (char c : pane) fed += c == '\n' ? std::string("\x1b[0m\r\n") : std::string(1, c);
    screen.feed(fed);
  }

  bool waitFor(const std::function<bool(const StrictTerminal&)>& done) const {
    const auto giveUp = std::chrono::steady_clock::now() + kPatience;
    for (;;) {
      StrictTerminal screen(25, 80);
      capture(screen);
      if (done(screen)) return true;
      if (std::chrono::steady_clock::now() >= giveUp) return false;
      std::this_thread::sleep_for(50ms);
    }
  }

 private:
  std::string socket_;
};

bool sameColours(const StrictTerminal::Cell& a, const StrictTerminal::Cell& b) {
  return vterm_color_is_equal(&a.foreground, &b.foreground) && vterm_color_is_equal(&a.background, &b.background);
}

TEST(TmuxSmoke, StartMoveAndLeave) {
  if (system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
  ScratchFolder folder;
  Tmux tmux;
  tmux.run("new-session -d -s smoke -x 80 -y 25 sh");
  tmux.run("send-keys -t smoke " + quoted("cd " + quoted(folder.path().string()) + " && " + quoted(kProgram) +
                                          "; echo status=$?") +
           " Enter");

  auto menuShown = [](const StrictTerminal& s) { return s.rowText(6).find("-= The main menu =-") != std::string::npos; };
  ASSERT_TRUE(tmux.waitFor(menuShown));
  StrictTerminal before(25, 80);
  tmux.capture(before);
  // README.TXT is highlighted: its colours differ from CHANGE COLORS'.
  ASSERT_FALSE(sameColours(before.at(8, 20), before.at(11, 20)));

  tmux.run("send-keys -t smoke Down");
  EXPECT_TRUE(tmux.waitFor([&](const StrictTerminal& after) {
    return sameColours(after.at(11, 20), before.at(8, 20)) && sameColours(after.at(8, 20), before.at(11, 20)) &&
           sameColours(after.at(11, 32), before.at(8, 20));
  })) << "the highlight moved to CHANGE COLORS";

  tmux.run("send-keys -t smoke Escape");
  EXPECT_TRUE(tmux.waitFor([&](const StrictTerminal& s) { return s.shows("status=0") && !s.shows("main menu"); }))
      << "ended with status 0, back at the shell";
}

}  // namespace
}  // namespace tuvonel::terminal::testing
