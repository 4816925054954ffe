// Both binaries started as users start them: asking for help or the version
// without any terminal, with a wrong command line, from a folder that is no
// library, and with no library anywhere.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "pty_session.h"
#include "scratch_folder.h"
#include "test_names.h"

namespace tuvonel::launch {
namespace {

namespace fs = std::filesystem;
using terminal::testing::PtySession;

struct Ran {
  int status = -1;  // -1: did not exit
  std::string out, err;
};

std::string contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

// Runs `binary` in `folder` in a session of its own, so it has no
// controlling terminal, with standard input from /dev/null and its output
// kept in `outputs` (which must not be `folder`, so that folder stays as
// the program left it).
Ran runWithoutTerminal(const std::string& binary, const std::vector<std::string>& arguments, const fs::path& folder,
                       const fs::path& outputs, const char* libraryVariable = nullptr) {
  const fs::path out = outputs / "stdout", err = outputs / "stderr";
  const pid_t child = ::fork();
  if (child == 0) {
    ::setsid();
    if (::chdir(folder.c_str()) != 0) ::_exit(120);
    ::dup2(::open("/dev/null", O_RDONLY), 0);
    ::dup2(::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
    ::dup2(::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
    if (libraryVariable)
      ::setenv("TUVONEL_LIBRARY", libraryVariable, 1);
    else
      ::unsetenv("TUVONEL_LIBRARY");
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);  // were SDL ever started, it would find no display
    std::vector<char*> argv{const_cast<char*>(binary.c_str())};
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(121);
  }
  int status = 0;
  Ran ran;
  if (::waitpid(child, &status, 0) == child && WIFEXITED(status)) ran.status = WEXITSTATUS(status);
  ran.out = contents(out);
  ran.err = contents(err);
  return ran;
}

std::vector<std::string> entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  return names;
}

struct Binary {
  const char* name;
  std::string path;
  std::vector<std::string> ownFlags;  // taken by this binary alone
  std::string othersFlag;             // one the other binary takes
};

const Binary kBinaries[] = {{"tuvonel", TUVONEL_BINARY, {"--pixels", "--text"}, "--integer-scale"},
                            {"tuvonel-window", TUVONEL_WINDOW_BINARY, {"--integer-scale"}, "--pixels"}};

// Each binary, run from an empty scratch folder with its outputs beside it.
class EitherBinary : public ::testing::TestWithParam<Binary> {
 protected:
  EitherBinary() { fs::create_directory(here()); }
  fs::path here() const { return scratch.path() / "here"; }
  Ran run(const std::vector<std::string>& arguments) const {
    return runWithoutTerminal(GetParam().path, arguments, here(), scratch.path());
  }
  std::string name() const { return GetParam().name; }

  tuvonel::testing::ScratchFolder scratch;
};

TEST_P(EitherBinary, HelpAnswersWithoutATerminal) {
  const Ran ran = run({"--help"});
  EXPECT_EQ(ran.status, 0) << ran.err;
  EXPECT_EQ(ran.out.rfind("Usage: " + name() + " [--library DIR]", 0), 0u) << ran.out;
  for (const char* words : {"--version", "Esc", "PgUp, PgDn", "TUVONEL_LIBRARY", "block.fnt", "Exit status"})
    EXPECT_NE(ran.out.find(words), std::string::npos) << words;
  // A built binary has its library beside it and no installed one.
  const std::string built = fs::canonical(fs::path(GetParam().path).parent_path() / "library").string();
  EXPECT_NE(ran.out.find("\n  " + built + "\n"), std::string::npos) << ran.out;
  EXPECT_EQ(ran.out.find("share/tuvonel"), std::string::npos) << ran.out;
  const std::string usage = ran.out.substr(0, ran.out.find('\n'));
  for (const std::string& flag : GetParam().ownFlags) {
    EXPECT_NE(usage.find("[" + flag + "]"), std::string::npos) << usage;
    EXPECT_NE(ran.out.find("\n  " + flag + " "), std::string::npos) << flag << " has no help line";
  }
  EXPECT_EQ(ran.err, "");
  EXPECT_TRUE(entries(here()).empty());
}

TEST_P(EitherBinary, VersionIsOneLine) {
  const Ran ran = run({"--version"});
  EXPECT_EQ(ran.status, 0);
  EXPECT_EQ(ran.out, name() + " " TUVONEL_VERSION "\n");
}

TEST_P(EitherBinary, AWrongCommandLineGivesTheUsageOnStandardError) {
  for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--bogus"},
                                                    {"readme.txt", "MOUSE.TXT"},
                                                    {"--library"},
                                                    {GetParam().othersFlag},
                                                    {"--library", ".", "--library", "."},
                                                    {"--", "--library", "."}}) {
    const Ran ran = run(arguments);
    EXPECT_EQ(ran.status, 2) << arguments[0];
    EXPECT_EQ(ran.out, "") << arguments[0];
    EXPECT_EQ(ran.err.rfind(name() + ": ", 0), 0u) << ran.err;
    EXPECT_NE(ran.err.find("\nUsage: " + name() + " [--library DIR]"), std::string::npos) << ran.err;
  }
}

// Copied away from the built library, the binary has none beside it.
TEST_P(EitherBinary, WithNoLibraryAnywhereSaysWhereItLookedAndLeavesNoFile) {
  fs::create_directory(scratch.path() / "bin");
  const fs::path lone = scratch.path() / "bin" / name();
  fs::copy_file(GetParam().path, lone);
  const Ran ran = runWithoutTerminal(lone.string(), {}, here(), scratch.path());
  EXPECT_EQ(ran.status, 1);
  EXPECT_EQ(ran.out, "");
  EXPECT_EQ(ran.err, name() + ": no library in '" + here().string() + "', '" + scratch.path().string() +
                         "/share/tuvonel/library' or '" + scratch.path().string() +
                         "/bin/library'; name one with --library DIR or TUVONEL_LIBRARY=DIR\n");
  EXPECT_TRUE(entries(here()).empty());
}

TEST_P(EitherBinary, ANamedFolderThatIsNotThereEndsAtOnce) {
  const Ran ran = run({"--library", "no-such-folder"});
  EXPECT_EQ(ran.status, 1);
  EXPECT_NE(ran.err.find("no folder 'no-such-folder'"), std::string::npos) << ran.err;
  EXPECT_TRUE(entries(here()).empty());
}

// A name that would retitle the user's terminal and clear it reaches
// standard error quoted, its control bytes as octal escapes.
TEST_P(EitherBinary, HostileNamesAreQuotedInEveryMessage) {
  const std::string evil = "evil\x1b]0;PWNED\a\x1b[2J";
  const std::string shown = "$'evil\\033]0;PWNED\\007\\033[2J'";
  fs::create_directory(scratch.path() / "bin");
  const fs::path lone = scratch.path() / "bin" / name();
  fs::copy_file(GetParam().path, lone);
  const fs::path hostile = scratch.path() / evil;
  fs::create_directory(hostile);
  struct Start {
    const char* what;
    std::string binary;
    std::vector<std::string> arguments;
    fs::path folder;
    const char* libraryVariable;
    std::string told;
  };
  const std::string variable = evil;
  const Start starts[] = {
      {"an unknown option", GetParam().path, {"--" + evil}, here(), nullptr, "unknown option $'--evil\\033"},
      {"a second bare argument", GetParam().path, {"MOUSE.TXT", evil}, here(), nullptr, "unexpected argument " + shown},
      {"--library", GetParam().path, {"--library", evil}, here(), nullptr, "no folder " + shown},
      {"--library=", GetParam().path, {"--library=" + evil}, here(), nullptr, "no folder " + shown},
      {"TUVONEL_LIBRARY", GetParam().path, {}, here(), variable.c_str(), "no folder " + shown},
      {"the current folder", lone.string(), {}, hostile, nullptr, "/" + shown.substr(2)},
  };
  for (const Start& start : starts) {
    const Ran ran =
        runWithoutTerminal(start.binary, start.arguments, start.folder, scratch.path(), start.libraryVariable);
    EXPECT_NE(ran.status, 0) << start.what;
    EXPECT_NE(ran.err.find(start.told), std::string::npos) << start.what << ": " << ran.err;
    EXPECT_EQ(ran.err.find_first_of("\x1b\a"), std::string::npos) << start.what << ": " << ran.err;
  }
}

INSTANTIATE_TEST_SUITE_P(Binaries, EitherBinary, ::testing::ValuesIn(kBinaries),
                         [](const ::testing::TestParamInfo<Binary>& info) {
                           return tuvonel::testing::caseName(info.param.name, info.index);
                         });

constexpr std::string_view kMainMenu = "-= The main menu =-";

// The built binary, started in a folder that is no library, reads the
// built library beside it and leaves the folder as it was.
TEST(BuiltBinary, WorksFromAnyFolderWithoutLeavingAFile) {
  tuvonel::testing::ScratchFolder scratch;
  scratch.write("notes.txt", "mine\n");
  PtySession program(TUVONEL_BINARY, scratch.path());
  ASSERT_TRUE(program.waitForText(kMainMenu));
  program.send("\r");  // README.TXT: the built library's readme
  ASSERT_TRUE(program.waitForText("| File: readme.txt"));
  EXPECT_FALSE(program.screen().shows("File not found"));
  program.send("\x1b");
  program.send("\x1b");
  const auto end = program.waitForEnd();
  ASSERT_TRUE(end);
  EXPECT_EQ(end->code, 0);
  EXPECT_EQ(entries(scratch.path()), std::vector<std::string>{"notes.txt"});
}

// A named library is the library even when empty: the start font is made
// there, empty, and README.TXT ends in the error stop.
TEST(BuiltBinary, ANamedEmptyLibraryBehavesAsABareFolder) {
  tuvonel::testing::ScratchFolder scratch;
  fs::create_directory(scratch.path() / "empty");
  ::setenv("TUVONEL_LIBRARY", (scratch.path() / "empty").c_str(), 1);
  PtySession program(TUVONEL_BINARY, scratch.path());
  ::unsetenv("TUVONEL_LIBRARY");
  ASSERT_TRUE(program.waitForText(kMainMenu));
  program.send("\r");
  ASSERT_TRUE(program.waitForText("File not found"));
  for (int tries = 0; tries < 40 && !program.waitForEnd(std::chrono::milliseconds(250)); ++tries) program.send("x");
  const auto end = program.waitForEnd();
  ASSERT_TRUE(end);
  EXPECT_EQ(end->code, 255);
  EXPECT_EQ(entries(scratch.path() / "empty"), std::vector<std::string>{"block.fnt"});
  EXPECT_EQ(fs::file_size(scratch.path() / "empty" / "block.fnt"), 0u);
  EXPECT_EQ(entries(scratch.path()), std::vector<std::string>{"empty"});
}

}  // namespace
}  // namespace tuvonel::launch
