// tuvonel --find against grep -niF on the library: the same files and the
// same lines for every query (the viewer numbers a file's line L as L - 2,
// and never shows line 1); grep's exit statuses; colour only on a terminal
// and never with NO_COLOR.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>

#include "pty_session.h"
#include "test_names.h"

namespace tuvonel::find {
namespace {

struct Ran {
  int status;
  std::string out;
};

Ran shell(const std::string& command) {
  std::FILE* pipe = ::popen(command.c_str(), "r");
  std::string out;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  const int status = ::pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

std::string quoted(const std::string& text) {
  std::string out = "'";
  for (const char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::string findCommand(const std::string& words) {
  return "cd " + quoted(TUVONEL_SOURCE_LIBRARY) + " && NO_COLOR= " + quoted(TUVONEL_BINARY) + " --library . --find " +
         words;
}

// FILE:LINE of each output line.
std::set<std::string> places(const std::string& out, bool fromGrep) {
  std::set<std::string> found;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    std::string file = line.substr(0, line.find(':'));
    if (file.starts_with("./")) file = file.substr(2);
    const std::size_t numberAt = line.find(':') + 1;
    int number = std::stoi(line.substr(numberAt, line.find(':', numberAt) - numberAt));
    if (fromGrep) {
      if (number == 1) continue;  // the line the viewer never shows
      number -= 2;
    }
    found.insert(file + ":" + std::to_string(number));
  }
  return found;
}

struct QueryCase {
  const char* name;
  const char* words;  // as typed at the shell
  const char* grep;   // the same as grep pipes, one -F pattern each
};

class AgainstGrep : public ::testing::TestWithParam<QueryCase> {};

TEST_P(AgainstGrep, FindsTheSameLinesOfTheSameFiles) {
  const QueryCase& c = GetParam();
  // The menus list every text and example the library's own folder holds.
  const Ran grep = shell("cd " + quoted(TUVONEL_SOURCE_LIBRARY) + " && LC_ALL=C grep -rniF " + c.grep);
  const Ran find = shell(findCommand(c.words));
  EXPECT_EQ(places(find.out, false), places(grep.out, true)) << c.words;
  EXPECT_EQ(find.status, grep.out.empty() ? 1 : 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Library, AgainstGrep,
    ::testing::Values(
        QueryCase{"one word", "mouse", "mouse ."},
        QueryCase{"any case", "InT", "int ."},
        QueryCase{"a phrase", "'int 33h'", "int . | LC_ALL=C grep -iF 33h"},
        QueryCase{"every word on the line", "palette out", "palette . | LC_ALL=C grep -iF out"},
        QueryCase{"punctuation", "'&H3C8'", "'&H3C8' ."},
        QueryCase{"a name on its first line", "MOUSE.TXT", "MOUSE.TXT ."},
        QueryCase{"no such words", "qqqzzzx", "qqqzzzx ."}),
    [](const auto& info) { return tuvonel::testing::caseName(info.param.name, info.index); });
// clang-format on

TEST(FindOutput, IsColouredOnlyOnATerminalAndNeverWithNoColour) {
  const Ran piped = shell(findCommand("'int 33h'"));
  ASSERT_EQ(piped.status, 0);
  EXPECT_EQ(piped.out.find('\x1b'), std::string::npos);
  EXPECT_NE(piped.out.find("MOUSE.TXT:0:PROGRAMMING THE MOUSE (INT 33h)\n"), std::string::npos) << piped.out;

  using terminal::testing::PtySession;
  for (const bool noColour : {false, true}) {
    PtySession session(
        terminal::testing::Launch{.label = "tuvonel --find",
                                  .program = TUVONEL_BINARY,
                                  .arguments = {"--library", TUVONEL_SOURCE_LIBRARY, "--find", "int", "33h"},
                                  .workDir = TUVONEL_SOURCE_LIBRARY,
                                  .environment = {"TERM=xterm", std::string("NO_COLOR=") + (noColour ? "1" : "")}});
    const std::optional<terminal::testing::ProgramEnd> end = session.waitForEnd();
    const std::string out = session.output();
    ASSERT_TRUE(end && end->exited);
    EXPECT_EQ(end->code, 0);
    EXPECT_EQ(out.find("\x1b[01;31mINT\x1b[m \x1b[01;31m33h\x1b[m") != std::string::npos, !noColour) << out;
    EXPECT_EQ(out.find('\x1b') == std::string::npos, noColour);
  }
}

// Hostile queries end quickly with no hits or a usage error, printing nothing raw.
TEST(FindOutput, LongOrControlQueriesFindNothingAndPrintNothingRaw) {
  struct Case {
    std::string words;
    int status;
  };
  for (const Case& c : {Case{std::string(10000, 'a'), 1}, Case{"\"$(printf '\\033[2J')\"", 1},
                        Case{"\"$(printf '\\033]0;x\\a')\" zzqqx", 1}, Case{"' ' \"$(printf '\\t')\"", 2}}) {
    const Ran ran = shell(findCommand(c.words) + " 2>&1");
    EXPECT_EQ(ran.status, c.status) << c.words.substr(0, 40);
    EXPECT_EQ(ran.out.find('\x1b'), std::string::npos) << ran.out;
  }
}

TEST(FindOutput, ShowsControlBytesAsTheirGlyphsNeverRaw) {
  ASSERT_EQ(shell("d=$(mktemp -d) && printf 'x\\r\\nbell\\a esc\\033[2J \\202t\\351\\r\\n' > $d/MOUSE.TXT && " +
                  std::string("NO_COLOR= ") + quoted(TUVONEL_BINARY) + " --library $d --find bell > $d/out; s=$?; " +
                  "cat $d/out; rm -r $d; exit $s")
                .out,
            "MOUSE.TXT:0:bell\u2022 esc\u2190[2J \u00e9t\u0398\n");
}

}  // namespace
}  // namespace tuvonel::find
