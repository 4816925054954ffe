// The mouse on a terminal: reports asked for while the program runs and
// never after it, placed as the screen is placed; clicks choose, the wheel
// scrolls; --no-mouse and TUVONEL_MOUSE=0 leave the mouse to the terminal.
// In tmux too, which passes the reports on to the program in its pane.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "pty_session.h"
#include "tmux_session.h"

namespace tuvonel::terminal::testing {
namespace {

const std::string kProgram = TUVONEL_BINARY;
constexpr std::string_view kMainMenu = "-= The main menu =-";
constexpr std::string_view kMouseOn = "\x1b[?1006h";

// An SGR report of a left click (or the right button, code 2) at a terminal cell.
std::string click(int column, int row, int code = 0) {
  const std::string at = std::to_string(code) + ";" + std::to_string(column) + ";" + std::to_string(row);
  return "\x1b[<" + at + "M\x1b[<" + at + "m";
}
std::string wheelDown(int column, int row) {
  return "\x1b[<65;" + std::to_string(column) + ";" + std::to_string(row) + "M";
}

std::string longReadme() {
  std::string text;
  for (int i = 0; i < 60; ++i) text += "readme line " + std::to_string(i) + "\r\n";
  return text;
}

std::vector<std::string> environmentWith(const std::string& extra) {
  std::vector<std::string> all;
  for (char** e = environ; *e; ++e) all.emplace_back(*e);
  for (const char* own : {"TERM=xterm-256color", "LC_ALL=C.UTF-8"}) all.emplace_back(own);
  if (!extra.empty()) all.push_back(extra);
  return all;
}

struct Placed {
  const char* name;
  int rows, columns;
  int top, left;  // where the screen's first cell is, less one
};

void PrintTo(const Placed& p, std::ostream* out) { *out << p.name; }

class MouseOnPty : public ::testing::TestWithParam<Placed> {};

TEST_P(MouseOnPty, AClickChoosesTheWheelScrollsTheRightButtonLeavesAndReportsEndWithTheProgram) {
  const Placed& p = GetParam();
  ScratchFolder folder(forProgram(longReadme()));
  PtySession program(kProgram, folder.path(), p.rows, p.columns);
  ASSERT_TRUE(program.waitForText(kMainMenu));
  EXPECT_NE(program.output().find("\x1b[?1002h\x1b[?1006h"), std::string::npos) << "presses, drags and the wheel";

  program.send(click(p.left + 30, p.top + 14));  // ENTER THE TUTORIAL
  ASSERT_TRUE(program.waitForText("-= The Tutorial Themes =-"));
  program.send(click(p.left + 5, p.top + 22));  // outside the box: Esc
  ASSERT_TRUE(program.waitFor([](const StrictTerminal& s) { return !s.shows("Tutorial Themes"); }));

  program.send(click(p.left + 30, p.top + 8));  // README.TXT
  ASSERT_TRUE(program.waitForText("readme line 1 "));
  program.send(wheelDown(p.left + 40, p.top + 10));
  EXPECT_TRUE(program.waitForText("Line:  3 / 59"));
  program.send(click(p.left + 40, p.top + 10, 2));
  ASSERT_TRUE(program.waitFor([](const StrictTerminal& s) { return !s.shows("readme line"); }));

  program.send("\x1b");
  ASSERT_TRUE(program.waitForEnd());
  EXPECT_EQ(program.screen().privateModesChanged(), std::vector<int>{}) << "modes left on";
}

INSTANTIATE_TEST_SUITE_P(Terminals, MouseOnPty,
                         ::testing::Values(Placed{"Exactly80x25", 25, 80, 0, 0},
                                           Placed{"Rows1To24Of80x24", 24, 80, 0, 0},
                                           Placed{"Centred120x40", 40, 120, 7, 20}),
                         [](const ::testing::TestParamInfo<Placed>& info) { return std::string(info.param.name); });

struct Refusal {
  const char* name;
  std::vector<std::string> arguments;
  std::string environment;
};

void PrintTo(const Refusal& r, std::ostream* out) { *out << r.name; }

class MouseRefused : public ::testing::TestWithParam<Refusal> {};

TEST_P(MouseRefused, LeavesTheMouseToTheTerminal) {
  const Refusal& r = GetParam();
  ScratchFolder folder(forProgram());
  PtySession program(Launch{.label = "tuvonel",
                            .program = kProgram,
                            .arguments = r.arguments,
                            .workDir = folder.path().string(),
                            .environment = environmentWith(r.environment),
                            .answersQueries = false});
  ASSERT_TRUE(program.waitForText(kMainMenu));
  program.send("\x1b");
  ASSERT_TRUE(program.waitForEnd());
  EXPECT_EQ(program.output().find(kMouseOn), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Ways, MouseRefused,
                         ::testing::Values(Refusal{"NoMouseOption", {"--no-mouse"}, ""},
                                           Refusal{"EnvironmentZero", {}, "TUVONEL_MOUSE=0"},
                                           Refusal{"OptionOverAnyEnvironment", {"--no-mouse"}, "TUVONEL_MOUSE=1"}),
                         [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST(MouseOnPty, ReportsComeBackOnWhenAStoppedProgramContinues) {
  ScratchFolder folder(forProgram());
  PtySession program(kProgram, folder.path(), 25, 80, /*asJob=*/true);
  ASSERT_TRUE(program.waitForText(kMainMenu));
  const std::size_t before = program.output().size();
  program.signal(SIGTSTP);
  ASSERT_TRUE(program.waitUntil([&] { return program.isStopped(); }));
  EXPECT_TRUE(program.waitUntil([&] { return program.output().find("\x1b[?1006l", before) != std::string::npos; }))
      << "off while stopped";
  const std::size_t stopped = program.output().size();
  program.signal(SIGCONT);
  ASSERT_TRUE(program.waitUntil([&] { return program.output().find(kMouseOn, stopped) != std::string::npos; }));
  program.send(click(30, 14));
  EXPECT_TRUE(program.waitForText("-= The Tutorial Themes =-"));
}

TEST(MouseOnPty, ThePictureDisplayAsksForEveryMoveAndTakesClicksAtItsPlace) {
  ScratchFolder folder(forProgram());
  PtySession program(Launch{.label = "tuvonel --pixels",
                            .program = kProgram,
                            .arguments = {"--pixels"},
                            .workDir = folder.path().string(),
                            .environment = environmentWith(""),
                            .graphicsReplies = "\x1b[6;16;9t\x1b[4;400;720t\x1b[?63;1;2;4;6c"});
  program.waitQuiet(300ms, kPatience);  // pictures, no text: the font load draws, then stops
  program.waitQuiet(300ms, kPatience);
  ASSERT_NE(program.output().find("\x1b[?1003h\x1b[?1006h"), std::string::npos) << "moves too, for the mouse cursor";
  program.send("\x1b[<35;10;10M");  // a move: the cursor is drawn there, nothing else happens
  program.send(click(30, 14));      // ENTER THE TUTORIAL
  program.waitQuiet(300ms, kPatience);
  program.send("\x1b");
  EXPECT_FALSE(program.waitForEnd(500ms)) << "Esc left the themes menu the click opened, not the program";
  program.send("\x1b");
  ASSERT_TRUE(program.waitForEnd());
  EXPECT_EQ(program.screen().privateModesChanged(), std::vector<int>{}) << "modes left on";
}

// The size notice shows no screen: a click on it reaches nothing.
TEST(MouseOnPty, ClicksOnTheSizeNoticeReachNothing) {
  ScratchFolder folder(forProgram(longReadme()));
  PtySession program(kProgram, folder.path(), 20, 60);
  ASSERT_TRUE(program.waitForText("needs a terminal of at least 80x24")) << program.screen().dump();
  program.waitQuiet(300ms, kPatience);  // the start font loaded: the main menu waits for keys
  program.send(click(30, 8));           // where README.TXT would be
  program.waitQuiet(300ms, kPatience);  // taken while the notice shows
  program.resize(25, 80);
  EXPECT_TRUE(program.waitForText(kMainMenu));
  EXPECT_FALSE(program.screen().shows("readme line")) << "the left click chose README.TXT";
  program.send("\x1b");
  ASSERT_TRUE(program.waitForEnd()) << program.screen().dump();
}

TEST(MouseInTmux, AClickChoosesAnItemAndTheWheelScrollsTheViewer) {
  if (!Tmux::installed()) GTEST_SKIP() << "tmux is not installed";
  ScratchFolder folder(forProgram(longReadme()));
  Tmux tmux;
  tmux.startShell("mouse", 25, 80);
  tmux.startIn("mouse", folder.path(), shellQuoted(kProgram));
  auto showing = [&](std::string text) {
    return tmux.waitFor("mouse", [text](const StrictTerminal& s) { return s.shows(text); });
  };
  ASSERT_TRUE(showing(std::string(kMainMenu)));
  // tmux hands the pane's program the reports of a mouse it asked for;
  // typed in as bytes they take the same way.
  auto sendBytes = [&](const std::string& bytes) {
    std::string hex;
    char two[4];
    for (unsigned char c : bytes) {
      std::snprintf(two, sizeof two, "%02x ", c);
      hex += two;
    }
    tmux.run("send-keys -t mouse -H " + hex);
  };
  sendBytes(click(30, 8));
  ASSERT_TRUE(showing("readme line 1 "));
  sendBytes(wheelDown(40, 10) + wheelDown(40, 10));
  EXPECT_TRUE(showing("Line:  6 / 59")) << tmux.run("capture-pane -p -t mouse");
  sendBytes(click(15, 24));  // "(ESC) Exit"
  EXPECT_TRUE(
      tmux.waitFor("mouse", [](const StrictTerminal& s) { return s.shows("main menu") && !s.shows("readme line"); }));
  tmux.run("send-keys -t mouse Escape");
  EXPECT_TRUE(showing("status=0"));
}

}  // namespace
}  // namespace tuvonel::terminal::testing
