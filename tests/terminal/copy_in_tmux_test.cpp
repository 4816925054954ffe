// The copy keys in a real terminal: tmux with set-clipboard on takes the
// clipboard sequence into its paste buffer, read back with show-buffer.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <thread>

#include "scratch_folder.h"
#include "strict_terminal.h"
#include "tmux_session.h"

namespace tuvonel::terminal::testing {
namespace {

using namespace std::chrono_literals;
using tuvonel::testing::forProgram;
using tuvonel::testing::ScratchFolder;

const std::string kProgram = TUVONEL_BINARY;
constexpr const char* kSession = "copy";

// The newest paste buffer, once it differs from `before` (or after a while).
std::string bufferAfter(const Tmux& tmux, const std::string& before) {
  std::string now;
  for (int tries = 0; tries < 40; ++tries) {
    now = tmux.run("show-buffer 2>/dev/null");
    if (now != before) break;
    std::this_thread::sleep_for(50ms);
  }
  return now;
}

bool anyLineEndsInABlank(const std::string& text) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);)
    if (!line.empty() && line.back() == ' ') return true;
  return false;
}

TEST(CopyInTmux, CtrlF6CopiesTheScreenAndCtrlF7TheViewedFile) {
  if (!Tmux::installed()) GTEST_SKIP() << "tmux is not installed";
  // A line with trailing blanks, box-drawing and shade codes of code page 437.
  ScratchFolder folder(forProgram("hidden heading\r\n\xC9\xCD\xBB shade \xB0\xB1\xB2   \r\nlast line\r\n"));
  Tmux tmux;
  tmux.startShell(kSession, 25, 80);
  tmux.run("set -s set-clipboard on");
  tmux.startIn(kSession, folder.path(), shellQuoted(kProgram));
  ASSERT_TRUE(tmux.waitFor(kSession, [](const StrictTerminal& s) { return s.shows("-= The main menu =-"); }));

  tmux.run("send-keys -t " + std::string(kSession) + " C-F7");  // not in the viewer: nothing to copy
  tmux.run("send-keys -t " + std::string(kSession) + " C-F6");
  const std::string screen = bufferAfter(tmux, "");
  EXPECT_NE(screen.find("\n                 ║        -= The main menu =-         ║\n"), std::string::npos) << screen;
  EXPECT_NE(screen.find("   Use the arrow keys to move up and down. [RETURN] to select. [ESC] key to exit"),
            std::string::npos)
      << screen;
  EXPECT_FALSE(anyLineEndsInABlank(screen)) << screen;

  tmux.run("send-keys -t " + std::string(kSession) + " Enter");
  ASSERT_TRUE(tmux.waitFor(kSession, [](const StrictTerminal& s) { return s.shows("File: readme.txt"); }));
  tmux.run("send-keys -t " + std::string(kSession) + " C-F7");
  EXPECT_EQ(bufferAfter(tmux, screen), "hidden heading\n╔═╗ shade ░▒▓\nlast line\n");

  // The keys never reached the program: the viewer is still open, unmoved.
  StrictTerminal shown(25, 80);
  tmux.capture(kSession, shown);
  EXPECT_TRUE(shown.shows("Line:  0")) << shown.rowText(24);
  tmux.run("send-keys -t " + std::string(kSession) + " Escape Escape");
  EXPECT_TRUE(tmux.waitFor(kSession, [](const StrictTerminal& s) { return s.shows("status=0"); }));
}

}  // namespace
}  // namespace tuvonel::terminal::testing
