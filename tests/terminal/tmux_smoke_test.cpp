// End to end in tmux, a terminal that has no background-colour erase: the
// start screen, a highlight move, and Esc back to the shell; the screen on
// terminals of other sizes; the error stop's line kept above the prompt.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>

#include "pty_session.h"
#include "strict_terminal.h"
#include "tmux_session.h"

namespace tuvonel::terminal::testing {
namespace {

const std::string kProgram = TUVONEL_BINARY;

// The one pane of a private tmux server, of `columns` x `rows`, running a shell.
class Pane {
 public:
  Pane(int columns = 80, int rows = 25) : columns_(columns), rows_(rows) { tmux_.startShell(kSession, rows, columns); }

  void start(const std::filesystem::path& folder, const std::string& command) const {
    tmux_.startIn(kSession, folder, command);
  }
  void resize(int columns, int rows) {
    columns_ = columns;
    rows_ = rows;
    tmux_.resize(kSession, rows, columns);
  }
  void press(const std::string& key) const { tmux_.run("send-keys -t " + std::string(kSession) + " " + key); }
  void capture(StrictTerminal& screen) const { tmux_.capture(kSession, screen); }
  bool waitFor(const std::function<bool(const StrictTerminal&)>& done,
               std::chrono::milliseconds patience = kPatience) const {
    return tmux_.waitFor(kSession, done, rows_, columns_, patience);
  }

 private:
  static constexpr const char* kSession = "smoke";
  Tmux tmux_;
  int columns_, rows_;
};

bool sameColours(const StrictTerminal::Cell& a, const StrictTerminal::Cell& b) {
  return vterm_color_is_equal(&a.foreground, &b.foreground) && vterm_color_is_equal(&a.background, &b.background);
}

TEST(TmuxSmoke, StartMoveAndLeave) {
  if (!Tmux::installed()) GTEST_SKIP() << "tmux is not installed";
  ScratchFolder folder(forProgram());
  Pane tmux(80, 25);
  tmux.start(folder.path(), shellQuoted(kProgram));

  auto menuShown = [](const StrictTerminal& s) {
    return s.rowText(6).find("-= The main menu =-") != std::string::npos;
  };
  ASSERT_TRUE(tmux.waitFor(menuShown));
  StrictTerminal before(25, 80);  // the size the window was made with
  tmux.capture(before);
  // README.TXT is highlighted: its colours differ from CHANGE COLORS'.
  ASSERT_FALSE(sameColours(before.at(8, 20), before.at(11, 20)));

  tmux.press("Down");
  EXPECT_TRUE(tmux.waitFor([&](const StrictTerminal& after) {
    return sameColours(after.at(11, 20), before.at(8, 20)) && sameColours(after.at(8, 20), before.at(11, 20)) &&
           sameColours(after.at(11, 32), before.at(8, 20));
  })) << "the highlight moved to CHANGE COLORS";

  tmux.press("Escape");
  EXPECT_TRUE(tmux.waitFor([&](const StrictTerminal& s) { return s.shows("status=0") && !s.shows("main menu"); }))
      << "ended with status 0, back at the shell";
}

bool defaultBackground(const StrictTerminal::Cell& cell) {
  return !cell.written || (cell.character == ' ' && VTERM_COLOR_IS_DEFAULT_BG(&cell.background));
}

// The main menu's screen with its top-left corner at terminal row `top` + 1
// and column `left` + 1, from emulated row 1, and blank default borders.
bool showsMenuAt(const StrictTerminal& s, int top, int left, int rowsShown) {
  auto at = [&](int row) { return s.rowText(top + row); };
  const std::string menuRow = at(6), helpRow = at(24);
  const std::size_t title = menuRow.find("-= The main menu =-");
  if (title == std::string::npos || helpRow.find("[ESC] key to exit") == std::string::npos) return false;
  if (at(5).find("╔") != static_cast<std::size_t>(left + 17)) return false;
  if (!s.at(top + 24, left + 1).written || defaultBackground(s.at(top + 24, left + 1))) return false;
  for (int row = 1; row <= s.rows(); ++row)
    for (int column = 1; column <= s.columns(); ++column) {
      const bool inScreen = row > top && row <= top + rowsShown && column > left && column <= left + 80;
      if (!inScreen && !defaultBackground(s.at(row, column))) return false;
    }
  return true;
}

struct SizeCase {
  const char* name;
  int columns, rows;
  int top, left, rowsShown;  // where the screen is expected; rowsShown 0: the notice instead
};

void PrintTo(const SizeCase& c, std::ostream* out) { *out << c.name; }

class TmuxSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(TmuxSize, ShowsTheScreenWhereItFitsOrTheNoticeUntilEnlarged) {
  if (!Tmux::installed()) GTEST_SKIP() << "tmux is not installed";
  const SizeCase& c = GetParam();
  ScratchFolder folder(forProgram());
  Pane tmux(c.columns, c.rows);
  tmux.start(folder.path(), shellQuoted(kProgram));
  if (c.rowsShown == 0) {
    EXPECT_TRUE(tmux.waitFor([&](const StrictTerminal& s) {
      return s.shows("needs a terminal of at least 80x24") &&
             s.shows(std::to_string(c.columns) + "x" + std::to_string(c.rows));
    })) << "the notice at start-up";
    tmux.resize(80, 24);
    EXPECT_TRUE(tmux.waitFor([](const StrictTerminal& s) { return showsMenuAt(s, 0, 0, 24); }))
        << "carried on when enlarged";
  } else {
    EXPECT_TRUE(tmux.waitFor([&](const StrictTerminal& s) { return showsMenuAt(s, c.top, c.left, c.rowsShown); }));
  }
  tmux.press("Escape");
  EXPECT_TRUE(tmux.waitFor([&](const StrictTerminal& s) { return s.shows("status=0") && !s.shows("main menu"); }));
}

INSTANTIATE_TEST_SUITE_P(Terminals, TmuxSize,
                         ::testing::Values(SizeCase{"Exactly80x24", 80, 24, 0, 0, 24},
                                           SizeCase{"Exactly80x25", 80, 25, 0, 0, 25},
                                           SizeCase{"Large120x40Centred", 120, 40, 7, 20, 25},
                                           SizeCase{"Small70x20", 70, 20, 0, 0, 0}),
                         [](const ::testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

// On 24 rows the prompt of an error stop from deep in the menus is in view,
// and its line stays above the shell's prompt once the screen is cleared.
TEST(TmuxSmoke, ErrorStopAt80x24ShowsItsPromptAndLeavesItsLineAboveTheShell) {
  if (!Tmux::installed()) GTEST_SKIP() << "tmux is not installed";
  ScratchFolder folder(forProgram(std::nullopt));  // no readme.txt: README.TXT ends in the error stop
  Pane tmux(80, 24);
  tmux.start(folder.path(), shellQuoted(kProgram));
  ASSERT_TRUE(tmux.waitFor([](const StrictTerminal& s) { return s.shows("-= The main menu =-"); }));
  tmux.press("Enter");
  EXPECT_TRUE(tmux.waitFor([](const StrictTerminal& s) {
    return s.shows("File not found in module LIB      at address 1F4A:") && s.shows("Hit any key to return to system");
  }));
  // A key during the short pause before the wait is flushed: keep pressing until one is taken.
  bool ended = false;
  for (int tries = 0; tries < 40 && !ended; ++tries) {
    tmux.press("x");
    ended = tmux.waitFor([](const StrictTerminal& s) { return s.shows("status=255"); }, 500ms);
  }
  ASSERT_TRUE(ended);
  StrictTerminal shell(24, 80);
  tmux.capture(shell);
  EXPECT_EQ(shell.rowText(1).rfind("tuvonel: File not found in module LIB      at address 1F4A:", 0), 0u)
      << shell.rowText(1);
  EXPECT_EQ(
      shell.rowText(2).rfind("tuvonel: the file was 'readme.txt', looked for in '" + folder.path().string() + "'", 0),
      0u)
      << shell.rowText(2);
  EXPECT_EQ(shell.rowText(3).rfind("status=255", 0), 0u) << shell.rowText(3);
  EXPECT_FALSE(shell.shows("main menu"));
}

struct Redirection {
  const char* name;
  const char* shell;  // what follows the program on the command line
  bool outputToFile;  // into out.txt
};

void PrintTo(const Redirection& r, std::ostream* out) { *out << r.name; }

class TmuxRedirected : public ::testing::TestWithParam<Redirection> {};

// Redirected, the error stop does not wait and its line goes to standard
// output; the copy on standard error still reaches the user, and a file
// gets exactly the line.
TEST_P(TmuxRedirected, ErrorStopLeavesItsLineAboveTheShell) {
  if (!Tmux::installed()) GTEST_SKIP() << "tmux is not installed";
  ScratchFolder folder(forProgram(std::nullopt));
  Pane tmux(80, 24);
  tmux.start(folder.path(), shellQuoted(kProgram) + GetParam().shell);
  ASSERT_TRUE(tmux.waitFor([](const StrictTerminal& s) { return s.shows("-= The main menu =-"); }));
  tmux.press("Enter");
  EXPECT_TRUE(tmux.waitFor([](const StrictTerminal& s) {
    return s.rowText(1).rfind("tuvonel: File not found in module LIB      at address 1F4A:", 0) == 0 &&
           s.rowText(2).rfind("tuvonel: the file was 'readme.txt', looked for in ", 0) == 0 &&
           s.rowText(3).rfind("status=255", 0) == 0;
  }));
  if (GetParam().outputToFile) {
    std::ifstream file(folder.path() / "out.txt", std::ios::binary);
    const std::string out{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    ASSERT_EQ(out.size(), 2 + 54 + 2u) << out;
    EXPECT_EQ(out.substr(0, 47), "\r\nFile not found in module LIB      at address ");
    EXPECT_EQ(out.substr(out.size() - 2), "\r\n");
  }
}

INSTANTIATE_TEST_SUITE_P(Redirected, TmuxRedirected,
                         ::testing::Values(Redirection{"StandardInput", " </dev/null", false},
                                           Redirection{"StandardOutputToAFile", " >out.txt", true}),
                         [](const ::testing::TestParamInfo<Redirection>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace tuvonel::terminal::testing
