// The real program in a pseudo-terminal: every way out puts the terminal
// back as it was, a too small terminal gets a notice, and without any
// terminal the program says so and ends.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>

#include "pty_session.h"

namespace tuvonel::terminal::testing {
namespace {

const std::string kProgram = TUVONEL_BINARY;
const std::string kProgramWithTestHooks = TUVONEL_TESTHOOKS_BINARY;
constexpr std::string_view kMainMenu = "-= The main menu =-";

struct WayOut {
  const char* name;
  bool testHooks;
  bool withReadme;  // without it, README.TXT ends in the error stop
  std::function<void(PtySession&)> leave;
  ProgramEnd end;
  std::string_view leftOnScreen = {};  // the start of row 1 of the cleared screen: the line standard error kept
  std::string_view thenOnScreen = {};  // the start of row 2: the file and the folder looked in, then the folder
};

void PrintTo(const WayOut& way, std::ostream* out) { *out << way.name; }

void signalWith(PtySession& program, int number) { program.signal(number); }

const WayOut kWaysOut[] = {
    {"Esc", false, true, [](PtySession& p) { p.send("\x1b"); }, {true, 0}},
    {"ErrorStop",
     false,
     false,
     [](PtySession& p) {
       p.send("\r");  // README.TXT, which is not there
       ASSERT_TRUE(p.waitForText("File not found"));
       ASSERT_TRUE(p.waitForText("Hit any key to return to system"));
       // A key during the short pause before the wait is flushed: keep
       // pressing until one is taken.
       for (int tries = 0; tries < 40 && !p.waitForEnd(250ms); ++tries) p.send("x");
     },
     {true, 255},
     "tuvonel: File not found in module LIB      at address 1F4A:",
     "tuvonel: the file was 'readme.txt', looked for in '"},
    {"SigTerm", false, true, [](PtySession& p) { signalWith(p, SIGTERM); }, {false, SIGTERM}},
    {"SigHup", false, true, [](PtySession& p) { signalWith(p, SIGHUP); }, {false, SIGHUP}},
    {"SigQuit", false, true, [](PtySession& p) { signalWith(p, SIGQUIT); }, {false, SIGQUIT}},
    {"SigIntFromOutside", false, true, [](PtySession& p) { signalWith(p, SIGINT); }, {false, SIGINT}},
    {"CrashOnTheTestKey", true, true, [](PtySession& p) { p.send("\x1b[24~"); }, {false, SIGSEGV}},
    // Every other signal whose default action ends a process.
    {"SigProf", false, true, [](PtySession& p) { signalWith(p, SIGPROF); }, {false, SIGPROF}},
    {"SigTrap", false, true, [](PtySession& p) { signalWith(p, SIGTRAP); }, {false, SIGTRAP}},
    {"SigStkflt", false, true, [](PtySession& p) { signalWith(p, SIGSTKFLT); }, {false, SIGSTKFLT}},
    {"SigIo", false, true, [](PtySession& p) { signalWith(p, SIGIO); }, {false, SIGIO}},
    {"SigXfsz", false, true, [](PtySession& p) { signalWith(p, SIGXFSZ); }, {false, SIGXFSZ}},
    {"SigRtMin", false, true, [](PtySession& p) { signalWith(p, SIGRTMIN); }, {false, SIGRTMIN}},
    {"SigRtMinPlus5", false, true, [](PtySession& p) { signalWith(p, SIGRTMIN + 5); }, {false, SIGRTMIN + 5}},
    {"SigRtMax", false, true, [](PtySession& p) { signalWith(p, SIGRTMAX); }, {false, SIGRTMAX}},
};

class WaysOut : public ::testing::TestWithParam<WayOut> {};

TEST_P(WaysOut, PutTheTerminalBackAsItWasFound) {
  const WayOut& way = GetParam();
  ScratchFolder folder(forProgram(way.withReadme ? std::optional(ordinaryReadme()) : std::nullopt));
  PtySession program(way.testHooks ? kProgramWithTestHooks : kProgram, folder.path());
  ASSERT_TRUE(program.waitForText(kMainMenu));
  EXPECT_TRUE(program.screen().alternateScreen());
  EXPECT_FALSE(program.screen().cursorVisible());
  EXPECT_FALSE(sameModes(program.modesNow(), program.modesAtStart())) << "raw mode while running";

  way.leave(program);
  const std::optional<ProgramEnd> end = program.waitForEnd();
  ASSERT_TRUE(end) << "the program did not end";
  EXPECT_EQ(end->exited, way.end.exited);
  EXPECT_EQ(end->code, way.end.code);

  EXPECT_TRUE(sameModes(program.modesNow(), program.modesAtStart()));
  const std::string& out = program.output();
  EXPECT_NE(out.find("\x1b[?1006h"), std::string::npos) << "mouse reports while running";
  EXPECT_EQ(program.screen().privateModesChanged(), std::vector<int>{}) << "modes left on";
  EXPECT_FALSE(program.screen().alternateScreen());
  EXPECT_TRUE(program.screen().cursorVisible());
  if (way.leftOnScreen.empty()) {
    EXPECT_FALSE(program.screen().anyWritten()) << "the screen is left cleared";
  } else {
    EXPECT_EQ(program.screen().rowText(1).rfind(way.leftOnScreen, 0), 0u) << program.screen().rowText(1);
    const std::string second = program.screen().rowText(2);
    EXPECT_EQ(second.rfind(way.thenOnScreen, 0), 0u) << second;
    EXPECT_NE(second.find(folder.path().string() + "'"), std::string::npos) << second;
    for (int row = 3; row <= program.screen().rows(); ++row)
      EXPECT_EQ(program.screen().rowText(row).find_first_not_of(' '), std::string::npos) << "row " << row;
  }
}

INSTANTIATE_TEST_SUITE_P(Program, WaysOut, ::testing::ValuesIn(kWaysOut),
                         [](const ::testing::TestParamInfo<WayOut>& info) { return std::string(info.param.name); });

// A terminal that takes no more output (frozen, a stalled link): the program
// is stuck writing a frame, and a terminating signal still ends it, with the
// terminal's modes put back, whether or not the restore bytes get through.
class StalledTerminal : public ::testing::TestWithParam<int> {};

TEST_P(StalledTerminal, StillEndsBySignalWithTheModesPutBack) {
  std::string longReadme = "heading\r\n";
  for (int i = 1; i <= 600; ++i) longReadme += "line " + std::to_string(i) + std::string(60, '#') + "\r\n";
  ScratchFolder folder(forProgram(longReadme));
  PtySession program(kProgram, folder.path());
  ASSERT_TRUE(program.waitForText(kMainMenu));
  program.send("\r");
  ASSERT_TRUE(program.waitForText("line 1#"));
  // Pages and pages of output nobody reads, until the program is stuck
  // writing and so takes no more keys either. Each round pages one way
  // only, so that every frame shown differs from the one before it.
  bool taken = true;
  for (int round = 0; round < 1000 && taken; ++round) {
    const char* page = round % 2 == 0 ? "\x1b[6~" : "\x1b[5~";
    for (int i = 0; i < 50 && taken; ++i) taken = program.send(page);
    usleep(30'000);
  }
  ASSERT_FALSE(taken) << "the program kept reading keys";
  ASSERT_GT(program.unreadOutput(), 0);
  program.signal(GetParam());
  const std::optional<ProgramEnd> end = program.waitForEnd(10s, false);
  ASSERT_TRUE(end) << "the program did not end";
  EXPECT_FALSE(end->exited);
  EXPECT_EQ(end->code, GetParam());
  EXPECT_TRUE(sameModes(program.modesNow(), program.modesAtStart()));
}

INSTANTIATE_TEST_SUITE_P(Signals, StalledTerminal, ::testing::Values(SIGTERM, SIGHUP, SIGINT),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(sigabbrev_np(info.param));
                         });

TEST(ProgramOnPty, EndsAtOnceWhenTheTerminalGoesAway) {
  ScratchFolder folder(forProgram());
  PtySession program(kProgram, folder.path());
  ASSERT_TRUE(program.waitForText(kMainMenu));
  program.closeTerminal();
  const std::optional<ProgramEnd> end = program.waitForEnd();
  ASSERT_TRUE(end) << "the program did not end";
  // The hang-up signal, or the program noticing first: the same status.
  EXPECT_TRUE((!end->exited && end->code == SIGHUP) || (end->exited && end->code == 129))
      << end->exited << " " << end->code;
}

bool showsWholeMenuScreen(const StrictTerminal& screen) {
  for (int row = 1; row <= 25; ++row)
    for (int column = 1; column <= 80; ++column)
      if (!screen.at(row, column).written) return false;
  return screen.rowText(6).find(kMainMenu) != std::string::npos && screen.rowText(5).find("╔════") == 17 &&
         screen.rowText(24).find("[ESC] key to exit") != std::string::npos;
}

TEST(ProgramOnPty, TooSmallATerminalShowsANoticeUntilItIsLargeEnoughAgain) {
  ScratchFolder folder(forProgram());
  PtySession program(kProgram, folder.path());
  ASSERT_TRUE(program.waitForText(kMainMenu));

  program.resize(20, 60);
  EXPECT_TRUE(program.waitFor([](const StrictTerminal& screen) {
    return screen.shows("needs a terminal of at least 80x24") && screen.shows("60x20") && !screen.shows("main menu");
  }));

  program.resize(25, 80);
  EXPECT_TRUE(program.waitFor(showsWholeMenuScreen)) << "the whole screen again";

  program.send("\x1b");
  const std::optional<ProgramEnd> end = program.waitForEnd();
  ASSERT_TRUE(end);
  EXPECT_TRUE(end->exited && end->code == 0);
}

TEST(ProgramOnPty, StartedTooSmallShowsTheNoticeAtOnceAndCarriesOnWhenEnlarged) {
  ScratchFolder folder(forProgram());
  PtySession program(kProgram, folder.path(), 20, 70);
  EXPECT_TRUE(program.waitForText("needs a terminal of at least 80x24")) << program.screen().dump();
  EXPECT_TRUE(program.screen().shows("70x20"));
  program.resize(25, 80);
  EXPECT_TRUE(program.waitFor([](const StrictTerminal& screen) {
    return showsWholeMenuScreen(screen) && !screen.shows("needs a terminal");
  })) << program.screen().dump();
  program.send("\x1b");
  const std::optional<ProgramEnd> end = program.waitForEnd();
  ASSERT_TRUE(end) << "still running after Esc; the screen:\n" << program.screen().dump();
  EXPECT_TRUE(end->exited && end->code == 0);
}

// One row or one column short of 80x24 is too small; 80x24 itself is not.
TEST(ProgramOnPty, TheNoticeComesOneRowOrOneColumnShort) {
  const struct {
    int rows, columns;
    bool notice;
  } kSizes[] = {{23, 80, true}, {24, 79, true}, {24, 80, false}};
  for (const auto& size : kSizes) {
    ScratchFolder folder(forProgram());
    PtySession program(kProgram, folder.path(), size.rows, size.columns);
    EXPECT_TRUE(program.waitForText(size.notice ? "needs a terminal of at least 80x24" : kMainMenu))
        << size.rows << "x" << size.columns << "\n"
        << program.screen().dump();
    program.send("\x1b");
    EXPECT_TRUE(program.waitForEnd());
  }
}

// The test build's F11 fails with the print position on row 24: the line
// and the prompt scroll up to row 25, which a 24-row terminal then shows.
TEST(ProgramOnPty, On24RowsTheErrorStopsPromptOnRow25ComesIntoView) {
  ScratchFolder folder(forProgram());
  PtySession program(kProgramWithTestHooks, folder.path(), 24, 80);
  ASSERT_TRUE(program.waitForText(kMainMenu));
  EXPECT_EQ(program.screen().rowText(2).find("The Tuvonel"), 11u) << "rows 1 to 24";

  program.send("\x1b[23~");
  EXPECT_TRUE(program.waitFor([](const StrictTerminal& screen) {
    return screen.rowText(24).rfind("Hit any key to return to system", 0) == 0 &&
           screen.rowText(22).rfind("Device I/O error in module LIB      at address 1F4A:", 0) == 0;
  })) << "rows 2 to 25, the newest in view";
  // The screen scrolled up twice under the prompt, and row 1 is out of view:
  // what was on row 4 is on row 2, the first shown.
  EXPECT_FALSE(program.screen().shows("Written by"));
  EXPECT_NE(program.screen().rowText(1).find("More to read"), std::string::npos) << program.screen().rowText(1);

  for (int tries = 0; tries < 40 && !program.waitForEnd(250ms); ++tries) program.send("x");
  const std::optional<ProgramEnd> end = program.waitForEnd();
  ASSERT_TRUE(end);
  EXPECT_TRUE(end->exited && end->code == 255);
  EXPECT_EQ(program.screen().rowText(1).rfind("tuvonel: Device I/O error in module LIB", 0), 0u);
}

// Started with standard input, output or error closed, the program takes
// /dev/null for them, never its terminal or a pipe of its own: the error
// stop's line goes where it should, the key prompt comes only when input
// and output are both the terminal, and the status is the error stop's.
class ClosedDescriptors : public ::testing::TestWithParam<int> {};

TEST_P(ClosedDescriptors, TheErrorStopStillEndsTheProgramAsItShould) {
  const int closed = GetParam();  // bit n: descriptor n closed
  std::string redirections;
  for (int fd = 0; fd < 3; ++fd)
    if (closed & (1 << fd)) redirections += " " + std::to_string(fd) + (fd == 0 ? "<&-" : ">&-");
  ScratchFolder folder(forProgram());
  PtySession program(Launch{.label = "tuvonel" + redirections,
                            .program = "/bin/sh",
                            // 9 holds the terminal open, as the shell that started
                            // the program would.
                            .arguments = {"-c", "exec 9</dev/tty; exec \"$0\"" + redirections, kProgramWithTestHooks},
                            .workDir = folder.path().string()});
  ASSERT_TRUE(program.waitForText(kMainMenu));
  program.send("\x1b[B");  // Down: the highlight moves, keys are read
  ASSERT_TRUE(program.waitFor([](const StrictTerminal& screen) { return screen.shows("CHANGE COLORS"); }));
  program.send("\x1b[23~");  // F11: the error stop
  const bool interactive = (closed & 3) == 0;
  if (interactive) {
    ASSERT_TRUE(program.waitForText("Hit any key to return to system"));
    for (int tries = 0; tries < 40 && !program.waitForEnd(250ms); ++tries) program.send("x");
  }
  const std::optional<ProgramEnd> end = program.waitForEnd();
  ASSERT_TRUE(end) << "no key prompt without input and output on the terminal";
  EXPECT_TRUE(end->exited && end->code == 255) << end->code;
  const bool lineShown = program.screen().rowText(1).rfind("tuvonel: Device I/O error in module LIB", 0) == 0;
  EXPECT_EQ(lineShown, (closed & 4) == 0) << program.screen().rowText(1);
}

INSTANTIATE_TEST_SUITE_P(EveryCombination, ClosedDescriptors, ::testing::Range(1, 8),
                         [](const ::testing::TestParamInfo<int>& info) {
                           std::string name = "Closed";
                           for (int fd = 0; fd < 3; ++fd)
                             if (info.param & (1 << fd)) name += std::to_string(fd);
                           return name;
                         });

// Ctrl+Z's stop, and the two a job gets for using the terminal from behind.
class Stop : public ::testing::TestWithParam<int> {};

TEST_P(Stop, GivesTheTerminalBackAndContinuingTakesItAgain) {
  ScratchFolder folder(forProgram());
  PtySession program(kProgram, folder.path(), 25, 80, true);
  ASSERT_TRUE(program.waitForText(kMainMenu));

  program.signal(GetParam());
  EXPECT_TRUE(program.waitUntil([&] { return program.isStopped(); }));
  EXPECT_TRUE(sameModes(program.modesNow(), program.modesAtStart()));
  EXPECT_TRUE(program.waitFor([](const StrictTerminal& screen) {
    return !screen.alternateScreen() && screen.cursorVisible() && !screen.anyWritten();
  })) << "the shell's screen, cleared";

  program.signal(SIGCONT);
  EXPECT_TRUE(program.waitFor([](const StrictTerminal& screen) {
    return screen.alternateScreen() && !screen.cursorVisible() && screen.shows(kMainMenu);
  })) << "set up and painted again";
  EXPECT_FALSE(sameModes(program.modesNow(), program.modesAtStart())) << "raw mode again";

  program.send("\x1b");
  const std::optional<ProgramEnd> end = program.waitForEnd();
  ASSERT_TRUE(end);
  EXPECT_TRUE(end->exited && end->code == 0);
}

INSTANTIATE_TEST_SUITE_P(Signals, Stop, ::testing::Values(SIGTSTP, SIGTTIN, SIGTTOU),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(sigabbrev_np(info.param));
                         });

// `tuvonel &` then `kill %1`: the job stops before it takes the terminal, and
// the way out writes nothing into the shell's screen.
TEST(ProgramOnPty, ABackgroundJobKilledBeforeItTookTheTerminalWritesNothing) {
  ScratchFolder folder(forProgram());
  PtySession program(Launch{.label = "tuvonel &",
                            .program = kProgram,
                            .workDir = folder.path().string(),
                            .asJob = true,
                            .inBackground = true});
  ASSERT_TRUE(program.waitUntil([&] { return program.isStopped(); }));
  const std::size_t before = program.output().size();
  program.signal(SIGTERM);
  program.signal(SIGCONT);
  const std::optional<ProgramEnd> end = program.waitForEnd();
  ASSERT_TRUE(end);
  EXPECT_FALSE(end->exited);
  EXPECT_EQ(end->code, SIGTERM);
  EXPECT_EQ(program.output().substr(before), "") << "nothing written on the way out";
  EXPECT_TRUE(sameModes(program.modesNow(), program.modesAtStart()));
}

TEST(ProgramOnPty, CtrlCAndCtrlZAreKeysNotSignals) {
  ScratchFolder folder(forProgram());
  PtySession program(kProgram, folder.path());
  ASSERT_TRUE(program.waitForText(kMainMenu));
  program.send("\x03\x1a\x1c");  // Ctrl-C, Ctrl-Z, Ctrl-backslash
  EXPECT_FALSE(program.waitForEnd(300ms)) << "still running";
  EXPECT_FALSE(program.isStopped());
  program.send("\x1b");
  const std::optional<ProgramEnd> end = program.waitForEnd();
  ASSERT_TRUE(end);
  EXPECT_TRUE(end->exited && end->code == 0);
}

// File content goes through code page 437: its control codes show as
// characters, and only the bell code does what it did: ring.
TEST(ProgramOnPty, AFileShowsItsControlCodesAsCharactersAndItsBellRings) {
  // The viewer starts at the second line.
  ScratchFolder folder(
      forProgram("first line\r\n\x1b[31mred\x1b]0;title\x9b"
                 "2J bell:\x07 end\r\n"));
  PtySession program(kProgram, folder.path());
  ASSERT_TRUE(program.waitForText(kMainMenu));
  const std::size_t before = program.output().size();
  program.send("\r");
  ASSERT_TRUE(program.waitForText(" end"));
  EXPECT_TRUE(program.waitUntil([&] { return program.output().find('\a', before) != std::string::npos; }))
      << "the bell rang";
  const std::string shown = program.output().substr(before);
  EXPECT_TRUE(program.screen().shows("←[31mred←]0;title¢2J bell:"));
  EXPECT_EQ(shown.find("\x1b[31m"), std::string::npos);
  EXPECT_EQ(shown.find("\x1b]"), std::string::npos);
  EXPECT_EQ(shown.find('\x9b'), std::string::npos);
  program.send("\x1b");
  ASSERT_TRUE(program.waitForText(kMainMenu));
  program.send("\x1b");
  EXPECT_TRUE(program.waitForEnd());
}

// TERM=linux over a pty (SSH, a multiplexer): no console answers, so the
// text display is the usual one, without the console's palette sequences or
// its direct-to-font characters, and says nothing about it.
TEST(ProgramOnPty, SaidToBeTheLinuxConsoleButNotOneDrawsAsOnAnyTerminal) {
  ScratchFolder folder(forProgram());
  PtySession program(Launch{.label = "tuvonel",
                            .program = kProgram,
                            .workDir = folder.path().string(),
                            .environment = {"TERM=linux", "LC_ALL=C.UTF-8", "PATH=/usr/bin:/bin"},
                            .backColourErase = true,
                            .answersQueries = false});
  ASSERT_TRUE(program.waitForText(kMainMenu));
  ASSERT_TRUE(program.waitForText("╔════"));
  program.send("\x1b");
  const std::optional<ProgramEnd> end = program.waitForEnd();
  ASSERT_TRUE(end && end->exited && end->code == 0);
  EXPECT_EQ(program.output().find("\x1b]P"), std::string::npos);
  EXPECT_EQ(program.output().find("\x1b%G"), std::string::npos);
  EXPECT_EQ(program.output().find("\xef\x80"), std::string::npos);  // U+F000 onwards
}

TEST(ProgramOnPty, WithoutAnyTerminalSaysSoInOneLineAndEnds) {
  int errors[2];
  ASSERT_EQ(pipe(errors), 0);
  const pid_t child = fork();
  if (child == 0) {
    setsid();  // a new session has no controlling terminal
    const int nothing = open("/dev/null", O_RDWR);
    dup2(nothing, 0);
    dup2(nothing, 1);
    dup2(errors[1], 2);
    close(errors[0]);
    execl(kProgram.c_str(), kProgram.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(errors[1]);
  std::string said;
  char buffer[512];
  pollfd p{errors[0], POLLIN, 0};
  while (poll(&p, 1, static_cast<int>(kPatience.count())) > 0) {
    const ssize_t n = read(errors[0], buffer, sizeof buffer);
    if (n <= 0) break;
    said.append(buffer, static_cast<std::size_t>(n));
  }
  close(errors[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), 0);
  ASSERT_FALSE(said.empty());
  EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
  EXPECT_NE(said.find("terminal"), std::string::npos) << said;
}

}  // namespace
}  // namespace tuvonel::terminal::testing
