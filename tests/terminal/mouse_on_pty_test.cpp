// The mouse on a terminal: reports asked for while the program runs and
// never after it, placed as the screen is placed; clicks choose, the wheel
// scrolls; --no-mouse and TUVONEL_MOUSE=0 leave the mouse to the terminal.
// In tmux too, which passes the reports on to the program in its pane.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

#include "pty_session.h"
#include "tmux_session.h"

namespace tuvonel::terminal::testing {
namespace {

// The path of the program under test, set by the build as a macro.
const std::string kProgram = TUVONEL_BINARY;
constexpr std::string_view kMainMenu = "-= The main menu =-";
// The mode for SGR reports, which carry cell numbers in decimal. Both displays ask for it last,
// after ?1002h or ?1003h, so finding it serves for either.
constexpr std::string_view kMouseOn = "\x1b[?1006h";

// An SGR report of a left click (or the right button, code 2) at a terminal cell.
std::string click(int column, int row, int code = 0) {
  // click(30, 14) gives Esc [<0;30;14M and the same with a final m, a press and its release at
  // column 30, row 14, both counted from 1.
  const std::string at = std::to_string(code) + ";" + std::to_string(column) + ";" + std::to_string(row);
  return "\x1b[<" + at + "M\x1b[<" + at + "m";
}
// A wheel step is a single report with no release after it.
std::string wheelDown(int column, int row) {
  return "\x1b[<65;" + std::to_string(column) + ";" + std::to_string(row) + "M";
}

// Sixty lines, numbered 0 to 59, are more than the 25-row screen holds, so the viewer has
// something to scroll.
std::string longReadme() {
  std::string text;
  for (int i = 0; i < 60; ++i) text += "readme line " + std::to_string(i) + "\r\n";
  return text;
}

// Copies the test's own environment, adds the terminal type and a UTF-8 locale, then one more
// NAME=value entry unless extra is empty.
std::vector<std::string> environmentWith(const std::string& extra) {
  std::vector<std::string> all;
  for (char** e = environ; *e; ++e) all.emplace_back(*e);
  for (const char* own : {"TERM=xterm-256color", "LC_ALL=C.UTF-8"}) all.emplace_back(own);
  if (!extra.empty()) all.push_back(extra);
  return all;
}

// `tuvonel --pixels` in `folder` on a pty that answers the graphics probe
// with `replies`.
Launch withPixels(const ScratchFolder& folder, const char* label, std::string replies) {
  return Launch{.label = label,
                .program = kProgram,
                .arguments = {"--pixels"},
                .workDir = folder.path().string(),
                .environment = environmentWith(""),
                .graphicsReplies = std::move(replies)};
}

struct Placed {
  const char* name;
  int rows, columns;
  // Added to a screen position to get the terminal cell to click. On 120x40 the 80x25 screen
  // starts after (120 - 80) / 2 = 20 columns and (40 - 25) / 2 = 7 rows, rounded down, so screen
  // cell 30, 14 is clicked at 50, 21.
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
  program.send(click(30, 14));  // sent unasked: ENTER THE TUTORIAL is not opened
  program.send("\x1b");
  ASSERT_TRUE(program.waitForEnd()) << "the click opened a menu, which the Esc closed";
  EXPECT_EQ(program.output().find(kMouseOn), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Ways, MouseRefused,
                         ::testing::Values(Refusal{"NoMouseOption", {"--no-mouse"}, ""},
                                           Refusal{"EnvironmentZero", {}, "TUVONEL_MOUSE=0"},
                                           Refusal{"EnvironmentOff", {}, "TUVONEL_MOUSE=off"},
                                           Refusal{"OptionOverAnyEnvironment", {"--no-mouse"}, "TUVONEL_MOUSE=1"}),
                         [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// tmux's pane switch or a lost report: a press whose release never comes.
TEST(MouseOnPty, AClickAfterALostReleaseChoosesAndDoesNotScroll) {
  ScratchFolder folder(forProgram(longReadme()));
  PtySession program(kProgram, folder.path(), 25, 80);
  ASSERT_TRUE(program.waitForText(kMainMenu));
  program.send("\x1b[<0;30;11M");  // COLOURS, and its release lost
  program.send(click(30, 8));      // README.TXT
  ASSERT_TRUE(program.waitForText("readme line 1 "));
  program.send("\x1b[<0;40;22M");  // the text held at row 22, and the release lost again
  program.send(click(40, 5));
  program.send(wheelDown(40, 10));  // something to wait for
  EXPECT_TRUE(program.waitForText("Line:  3 / 59")) << "the tap dragged nothing";
  program.send("\x1b\x1b");
  ASSERT_TRUE(program.waitForEnd());
}

// Over a link slower than a click: the error stop's prompt ends on the
// release, not the press, and a report still on its way when the program
// ends is read and dropped, never left for the shell to read as typed text.
TEST(MouseOnPty, TheErrorStopEndsOnTheReleaseAndLeavesNoReportForTheShell) {
  ScratchFolder folder(forProgram(std::nullopt));  // no readme: README.TXT ends in the error stop
  // The shell after the program reads what is left of the input into a file.
  const std::string shell = "\"$0\"; echo \"ended $?\"; stty -icanon -echo min 0 time 5; cat > left.txt; echo done";
  PtySession program(Launch{.label = "sh -c tuvonel",
                            .program = "/bin/sh",
                            .arguments = {"-c", shell, kProgram},
                            .workDir = folder.path().string(),
                            .environment = environmentWith(""),
                            .answersQueries = false});  // this test answers the way out's question itself
  ASSERT_TRUE(program.waitForText(kMainMenu));
  program.send("\r");
  ASSERT_TRUE(program.waitForText("Hit any key to return to system"));
  program.waitQuiet(500ms, kPatience);  // past the short pause whose input is flushed
  const std::size_t prompted = program.output().size();
  program.send("\x1b[<0;40;12M");
  program.waitQuiet(500ms, kPatience);
  EXPECT_EQ(program.output().find("ended", prompted), std::string::npos) << "the press alone ended the prompt";
  program.send("\x1b[<0;40;12m");
  ASSERT_TRUE(program.waitUntil([&] { return program.output().find("\x1b[5n", prompted) != std::string::npos; }))
      << ::testing::PrintToString(program.output().substr(prompted));
  EXPECT_GT(program.output().rfind("\x1b[5n"), program.output().rfind("\x1b[?1002l")) << "asked with reporting off";
  program.send("\x1b[<32;41;12M\x1b[0n");  // a report sent before reporting went off, then the answer
  ASSERT_TRUE(program.waitForText("done"));
  EXPECT_NE(program.output().find("ended 255"), std::string::npos);
  std::ifstream left(folder.path() / "left.txt");
  const std::string leftOver((std::istreambuf_iterator<char>(left)), std::istreambuf_iterator<char>());
  EXPECT_EQ(leftOver, "") << "typed into the shell";
}

TEST(MouseOnPty, ReportsComeBackOnWhenAStoppedProgramContinues) {
  ScratchFolder folder(forProgram());
  PtySession program(kProgram, folder.path(), 25, 80, /*asJob=*/true);
  ASSERT_TRUE(program.waitForText(kMainMenu));
  // The searches below start from marks like this one, so that they find only what was written
  // after the signal.
  const std::size_t before = program.output().size();
  program.signal(SIGTSTP);
  ASSERT_TRUE(program.waitUntil([&] { return program.isStopped(); }));
  EXPECT_TRUE(program.waitUntil([&] { return program.output().find("\x1b[?1006l", before) != std::string::npos; }))
      << "off while stopped";
  // A new mark is needed because the request from the program's start is still in the output and
  // would match at once.
  const std::size_t stopped = program.output().size();
  program.signal(SIGCONT);
  ASSERT_TRUE(program.waitUntil([&] { return program.output().find(kMouseOn, stopped) != std::string::npos; }));
  // The mode coming back is not enough: the click shows that the program reads reports again.
  program.send(click(30, 14));
  EXPECT_TRUE(program.waitForText("-= The Tutorial Themes =-"));
}

TEST(MouseOnPty, ThePictureDisplayAsksForEveryMoveAndTakesClicksAtItsPlace) {
  ScratchFolder folder(forProgram());
  PtySession program(withPixels(folder, "tuvonel --pixels", "\x1b[6;16;9t\x1b[4;400;720t\x1b[?63;1;2;4;6c"));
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

// --pixels asks for reporting only once the display is chosen, and the mode
// that display needs: every move for pictures, button events for the text
// display it falls back to; again the same after a stop.
struct PixelsCase {
  const char* name;
  std::string graphicsReplies;
  std::string_view mode, notMode;
};

void PrintTo(const PixelsCase& c, std::ostream* out) { *out << c.name; }

class MouseWithPixels : public ::testing::TestWithParam<PixelsCase> {};

TEST_P(MouseWithPixels, ReportingStartsAfterTheProbeInTheShownDisplaysMode) {
  const PixelsCase& c = GetParam();
  ScratchFolder folder(forProgram());
  Launch launch = withPixels(folder, "tuvonel --pixels", c.graphicsReplies);
  launch.asJob = true;
  PtySession program(launch);
  ASSERT_TRUE(program.waitUntil([&] { return program.output().find(c.mode) != std::string::npos; }));
  const std::string& out = program.output();
  EXPECT_GT(out.find(c.mode), out.find("\x1b[c")) << "asked before the probe";
  program.waitQuiet(300ms, kPatience);
  const std::size_t running = out.size();
  program.signal(SIGTSTP);
  ASSERT_TRUE(program.waitUntil([&] { return program.isStopped(); }));
  program.signal(SIGCONT);
  EXPECT_TRUE(program.waitUntil([&] { return out.find(c.mode, running) != std::string::npos; }));
  EXPECT_EQ(out.find(c.notMode), std::string::npos);
  program.send("\x1b");
  ASSERT_TRUE(program.waitForEnd());
}

INSTANTIATE_TEST_SUITE_P(Displays, MouseWithPixels,
                         ::testing::Values(PixelsCase{"Pictures", "\x1b[6;16;9t\x1b[4;400;720t\x1b[?63;1;2;4;6c",
                                                      "\x1b[?1003h", "\x1b[?1002h"},
                                           PixelsCase{"NoImagesTextDisplay", "", "\x1b[?1002h", "\x1b[?1003h"}),
                         [](const ::testing::TestParamInfo<PixelsCase>& info) { return std::string(info.param.name); });

// Kitty images sent whole (a=T) in `bytes`.
int imagesSent(std::string_view bytes) {
  int sent = 0;
  for (std::size_t at = bytes.find("\x1b_Ga=T,"); at != std::string_view::npos; at = bytes.find("\x1b_Ga=T,", at + 1))
    ++sent;
  return sent;
}

// The mouse cursor over the text is drawn over the frame: a wheel step
// under it still moves the rows the terminal holds and sends only the rows
// scrolled in, the status line and the cursor's cells; a move sends its
// cells; and the way out draws nothing more.
TEST(MouseOnPty, InKittyTheCursorOverTheTextLeavesAScrollAScroll) {
  ScratchFolder folder(forProgram(longReadme()));
  PtySession program(withPixels(folder, "tuvonel --pixels (kitty)", "\x1b_Gi=31;OK\x1b\\\x1b[?62;c"));
  program.waitQuiet(300ms, kPatience);
  program.waitQuiet(300ms, kPatience);
  program.send("\r");  // README.TXT
  program.waitQuiet(300ms, kPatience);
  program.send("\x1b[<35;40;10M");  // the pointer over the text
  program.waitQuiet(300ms, kPatience);
  std::size_t before = program.output().size();
  program.send("\x1b[<35;41;11M");  // into the next cell
  program.waitQuiet(300ms, kPatience);
  const std::string moved = program.output().substr(before);
  EXPECT_EQ(imagesSent(moved), 2) << "the two cells' patches";
  EXPECT_LT(moved.size(), 2000u) << "two cells, not two rows";

  before = program.output().size();
  program.send(wheelDown(41, 11));  // three lines on
  program.waitQuiet(300ms, kPatience);
  const std::string scrolled = program.output().substr(before);
  // clang-format off
  EXPECT_NE(scrolled.find("\x1b" "D"), std::string::npos) << "rows moved by the scroll region";
  // clang-format on
  EXPECT_GT(imagesSent(scrolled), 0) << "the wheel scrolled";
  EXPECT_LE(imagesSent(scrolled), 6) << "three new rows, the status line and the cursor's cells";
  EXPECT_LT(scrolled.size(), 5000u);

  program.send("\x1b");  // back to the menu
  program.waitQuiet(300ms, kPatience);
  before = program.output().size();
  program.send("\x1b");                 // out
  program.waitQuiet(300ms, kPatience);  // all it writes on the way
  ASSERT_TRUE(program.waitForEnd());
  EXPECT_EQ(imagesSent(std::string_view(program.output()).substr(before)), 0) << "no picture of the way out's screen";
}

TEST(MouseInTmux, AClickChoosesAnItemAndTheWheelScrollsTheViewer) {
  // Without tmux the test counts as skipped, not failed.
  if (!Tmux::installed()) GTEST_SKIP() << "tmux is not installed";
  ScratchFolder folder(forProgram(longReadme()));
  Tmux tmux;
  tmux.startShell("mouse", 25, 80);
  tmux.startIn("mouse", folder.path(), shellQuoted(kProgram));
  // The inner function keeps its own copy of the text while the waiting goes on.
  auto showing = [&](std::string text) {
    return tmux.waitFor("mouse", [text](const StrictTerminal& s) { return s.shows(text); });
  };
  ASSERT_TRUE(showing(std::string(kMainMenu)));
  // tmux hands the pane's program the reports of a mouse it asked for;
  // typed in as bytes they take the same way.
  auto sendBytes = [&](const std::string& bytes) {
    std::string hex;
    char two[4];
    // With -H, send-keys takes each byte as a hex number, so Esc [ < goes out as 1b 5b 3c. The
    // loop variable is unsigned because a negative char would print as eight digits and overrun
    // the three characters there is room for.
    for (unsigned char c : bytes) {
      std::snprintf(two, sizeof two, "%02x ", c);
      hex += two;
    }
    tmux.run("send-keys -t mouse -H " + hex);
  };
  sendBytes(click(30, 8));
  ASSERT_TRUE(showing("readme line 1 "));
  // Both steps go in one call, so the program may well read two reports at once and has to act on
  // each.
  sendBytes(wheelDown(40, 10) + wheelDown(40, 10));
  EXPECT_TRUE(showing("Line:  6 / 59")) << tmux.run("capture-pane -p -t mouse");
  sendBytes(click(15, 24));  // "(ESC) Exit"
  // Both conditions are needed: the menu must be back and the viewer's text gone.
  EXPECT_TRUE(
      tmux.waitFor("mouse", [](const StrictTerminal& s) { return s.shows("main menu") && !s.shows("readme line"); }));
  tmux.run("send-keys -t mouse Escape");
  EXPECT_TRUE(showing("status=0"));
}

}  // namespace
}  // namespace tuvonel::terminal::testing
