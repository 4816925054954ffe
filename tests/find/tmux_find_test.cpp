// The real binary in tmux: `tuvonel MOUSE.TXT:120` shows exactly the viewer
// screen the keys would give and Esc walks back through the Keys & Mouse
// menu; Ctrl+F, words, Return, Return reach the hit with its words marked,
// Ctrl+G the next one.
#include <gtest/gtest.h>

#include <string>

#include "strict_terminal.h"
#include "tmux_session.h"

namespace tuvonel::terminal::testing {
namespace {

const std::string kProgram = TUVONEL_BINARY;

bool sameColours(const StrictTerminal::Cell& a, const StrictTerminal::Cell& b) {
  return vterm_color_is_equal(&a.foreground, &b.foreground) && vterm_color_is_equal(&a.background, &b.background);
}

// Rows 1-23 and the status line but for its time, characters and colours.
bool sameViewer(const StrictTerminal& a, const StrictTerminal& b) {
  for (int row = 1; row <= 24; ++row)
    for (int column = 1; column <= 80; ++column) {
      if (row == 24 && column >= 31 && column <= 38) continue;
      if (a.at(row, column).character != b.at(row, column).character) return false;
      if (!sameColours(a.at(row, column), b.at(row, column))) return false;
    }
  return true;
}

class TmuxFind : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!Tmux::installed()) GTEST_SKIP() << "tmux is not installed";
  }
  // One server for the process (its socket is named by the process), each
  // test's sessions named apart: a server ending between tests cannot take
  // the next one's along.
  static void SetUpTestSuite() { server = new Tmux; }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }
  static inline Tmux* server = nullptr;
  void start(const std::string& session, const std::string& arguments) {
    tmux.run("kill-session -t " + session + " 2>/dev/null");
    tmux.startShell(session, 25, 80);
    tmux.startIn(session, TUVONEL_BUILT_LIBRARY, shellQuoted(kProgram) + arguments);
  }
  void press(const std::string& session, const std::string& keys) { tmux.run("send-keys -t " + session + " " + keys); }
  bool waitForText(const std::string& session, const std::string& text) {
    return tmux.waitFor(session, [&](const StrictTerminal& s) { return s.shows(text); });
  }
  Tmux& tmux = *server;
};

TEST_F(TmuxFind, AFileAndLineOnTheCommandLineIsTheScreenTheKeysGiveAndEscWalksBack) {
  start("named", " MOUSE.TXT:120");
  start("keys", "");
  const std::string status = "Line:  120 / 510  | File: MOUSE.TXT";
  ASSERT_TRUE(waitForText("named", status));
  ASSERT_TRUE(waitForText("keys", "-= The main menu =-"));
  press("keys", "Up Enter Down Down Enter Up Enter");
  ASSERT_TRUE(waitForText("keys", "Line:  0 / 510"));
  press("keys", "PageDown PageDown PageDown PageDown PageDown PageDown");
  ASSERT_TRUE(waitForText("keys", status));
  StrictTerminal named(25, 80), keys(25, 80);
  tmux.capture("named", named);
  tmux.capture("keys", keys);
  EXPECT_TRUE(sameViewer(named, keys)) << named.rowText(1) << "\n" << keys.rowText(1);

  press("named", "Escape");
  EXPECT_TRUE(tmux.waitFor("named", [](const StrictTerminal& s) {
    // MOUSE.TXT (row 12) highlighted, KEYS.TXT (row 11) not.
    return s.rowText(8).find("-= Keys & Mouse =-") != std::string::npos &&
           s.rowText(12).find("MOUSE.TXT") != std::string::npos && !sameColours(s.at(12, 25), s.at(11, 25));
  }));
  press("named", "Escape");
  EXPECT_TRUE(waitForText("named", "-= The Tutorial Themes =-"));
}

TEST_F(TmuxFind, CtrlFWordsReturnReturnReachTheHitWithItsWordsMarkedAndCtrlGTheNext) {
  start("find", "");
  ASSERT_TRUE(waitForText("find", "-= The main menu =-"));
  press("find", "C-f");
  ASSERT_TRUE(waitForText("find", "Find in the library"));
  press("find", "-l 'int 33h'");
  press("find", "Enter");
  ASSERT_TRUE(waitForText("find", "lines hold \"int 33h\""));
  press("find", "Enter");
  // The first hit: BIOS.TXT's line 34, "INT 10h for video, ... INT 33h for the mouse."
  ASSERT_TRUE(waitForText("find", "Line:  34 / "));
  StrictTerminal marked(25, 80);
  ASSERT_TRUE(tmux.waitFor("find", [&](const StrictTerminal& s) {
    const std::size_t at = s.rowText(1).find("INT 33h");
    return at != std::string::npos && !sameColours(s.at(1, static_cast<int>(at) + 1), s.at(1, 1)) &&
           sameColours(s.at(1, static_cast<int>(at) + 4), s.at(1, 1)) &&
           !sameColours(s.at(1, static_cast<int>(at) + 5), s.at(1, 1));
  })) << "INT and 33h marked, the blank between them not";
  press("find", "x");  // a key the viewer ignores: the marks go
  EXPECT_TRUE(tmux.waitFor("find", [&](const StrictTerminal& s) {
    const std::size_t at = s.rowText(1).find("INT 33h");
    return at != std::string::npos && sameColours(s.at(1, static_cast<int>(at) + 1), s.at(1, 1));
  }));
  press("find", "C-g");
  EXPECT_TRUE(waitForText("find", "Line:  96 / ")) << "BIOS.TXT's next line with both words";
}

}  // namespace
}  // namespace tuvonel::terminal::testing
