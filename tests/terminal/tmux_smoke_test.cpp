// End to end in tmux, a terminal that has no background-colour erase: the
// start screen, a highlight move, and Esc back to the shell.
#include <gtest/gtest.h>

#include <string>

#include "pty_session.h"
#include "strict_terminal.h"
#include "tmux_session.h"

namespace tuvonel::terminal::testing {
namespace {

const std::string kProgram = TUVONEL_BINARY;

bool sameColours(const StrictTerminal::Cell& a, const StrictTerminal::Cell& b) {
  return vterm_color_is_equal(&a.foreground, &b.foreground) && vterm_color_is_equal(&a.background, &b.background);
}

TEST(TmuxSmoke, StartMoveAndLeave) {
  if (!Tmux::installed()) GTEST_SKIP() << "tmux is not installed";
  ScratchFolder folder;
  Tmux tmux;
  tmux.startShell("smoke", 25, 80);
  tmux.typeLine("smoke", "cd " + shellQuoted(folder.path().string()) + " && " + shellQuoted(kProgram) + "; echo status=$?");

  auto menuShown = [](const StrictTerminal& s) { return s.rowText(6).find("-= The main menu =-") != std::string::npos; };
  ASSERT_TRUE(tmux.waitFor("smoke", menuShown));
  StrictTerminal before(25, 80);
  tmux.capture("smoke", before);
  // README.TXT is highlighted: its colours differ from CHANGE COLORS'.
  ASSERT_FALSE(sameColours(before.at(8, 20), before.at(11, 20)));

  tmux.run("send-keys -t smoke Down");
  EXPECT_TRUE(tmux.waitFor("smoke", [&](const StrictTerminal& after) {
    return sameColours(after.at(11, 20), before.at(8, 20)) && sameColours(after.at(8, 20), before.at(11, 20)) &&
           sameColours(after.at(11, 32), before.at(8, 20));
  })) << "the highlight moved to CHANGE COLORS";

  tmux.run("send-keys -t smoke Escape");
  EXPECT_TRUE(tmux.waitFor("smoke", [&](const StrictTerminal& s) { return s.shows("status=0") && !s.shows("main menu"); }))
      << "ended with status 0, back at the shell";
}

}  // namespace
}  // namespace tuvonel::terminal::testing
