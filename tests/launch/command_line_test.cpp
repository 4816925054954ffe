// The command line both binaries share.
#include "backends/common/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_names.h"

namespace tuvonel::launch {
namespace {

using Action = CommandLine::Action;

// One command line and what must come of it. The rows end in the same three checks, so a new
// spelling of an option needs only a new row.
struct LineCase {
  const char* name;
  std::vector<const char*> arguments;
  Action action;
  // Empty both when no library was named and on a usage error: "--library a --library b" must not
  // hand back "a". Help does keep it, so "--library a --help" still expects "a".
  std::optional<std::string> library;
};

class CommandLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(CommandLines, AreReadAsAUserMeansThem) {
  const LineCase& c = GetParam();
  // The arguments come without the program's name: an empty list is a plain run, and "--help" is
  // read as the first element.
  const CommandLine line = parseCommandLine(c.arguments);
  EXPECT_EQ(line.action, c.action) << line.error;
  EXPECT_EQ(line.library, c.library);
  // An error text is there exactly when the action is usageError. This also holds for "--help
  // --bogus", where the wrong option after the help must leave no text behind.
  EXPECT_EQ(line.error.empty(), c.action != Action::usageError);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLines,
    ::testing::Values(LineCase{"nothing runs the program", {}, Action::run, std::nullopt},
                      LineCase{"help", {"--help"}, Action::help, std::nullopt},
                      LineCase{"short help", {"-h"}, Action::help, std::nullopt},
                      LineCase{"version", {"--version"}, Action::version, std::nullopt},
                      LineCase{"library and its folder", {"--library", "/srv/lib"}, Action::run, "/srv/lib"},
                      LineCase{"library with equals", {"--library=lib"}, Action::run, "lib"},
                      LineCase{"a second library", {"--library", "a", "--library", "b"}, Action::usageError, std::nullopt},
                      LineCase{"a second library with equals", {"--library=a", "--library=b"}, Action::usageError, std::nullopt},
                      LineCase{"-- ends the options", {"--library", "a", "--"}, Action::run, "a"},
                      LineCase{"an option after -- is a place", {"--", "--help"}, Action::run, std::nullopt},
                      LineCase{"a second argument after --", {"--", "x", "y"}, Action::usageError, std::nullopt},
                      LineCase{"help after a library", {"--library", "a", "--help"}, Action::help, "a"},
                      LineCase{"help before a wrong option", {"--help", "--bogus"}, Action::help, std::nullopt},
                      LineCase{"library without a folder", {"--library"}, Action::usageError, std::nullopt},
                      LineCase{"library with an empty folder", {"--library="}, Action::usageError, std::nullopt},
                      LineCase{"unknown option", {"--bogus"}, Action::usageError, std::nullopt},
                      LineCase{"single dash", {"-"}, Action::usageError, std::nullopt},
                      LineCase{"a bare argument is a place", {"readme.txt"}, Action::run, std::nullopt},
                      LineCase{"two places", {"readme.txt", "MOUSE.TXT"}, Action::usageError, std::nullopt},
                      LineCase{"find without a word", {"--find"}, Action::usageError, std::nullopt},
                      LineCase{"find with only blanks", {"--find", " ", "\t"}, Action::usageError, std::nullopt},
                      LineCase{"find after a library", {"--library", "a", "--find", "int", "33h"}, Action::run, "a"}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return testing::caseName(info.param.name, info.index); });
// clang-format on

TEST(CommandLineErrors, NameWhatWasWrong) {
  const std::vector<const char*> bogus{"--bogus"};
  EXPECT_EQ(parseCommandLine(bogus).error, "unknown option '--bogus'");
  // The first bare argument is taken as the place, so the message blames "y" and not "x".
  const std::vector<const char*> two{"x", "y"};
  EXPECT_EQ(parseCommandLine(two).error, "unexpected argument 'y'");
  // A word made of blanks counts as no word, so this gives the message for a missing one.
  const std::vector<const char*> noWord{"--find", "  "};
  EXPECT_EQ(parseCommandLine(noWord).error, "--find needs a word to look for");
  // The two spellings are mixed to show that both count towards the same single use.
  const std::vector<const char*> twice{"--library", "a", "--library=b"};
  EXPECT_EQ(parseCommandLine(twice).error, "--library given twice");
  // After "--" a leading dash means nothing: "x" fills the place, and "--pixels" is then one bare
  // argument too many, not an unknown option.
  const std::vector<const char*> afterEnd{"--", "x", "--pixels"};
  EXPECT_EQ(parseCommandLine(afterEnd).error, "unexpected argument '--pixels'");
}

// Every argument after --find is a word, even one that looks like an option;
// the place is the one bare argument.
TEST(CommandLineWords, FindTakesTheRestAndAPlaceIsKept) {
  // "--help" stands right after --find, where it must be kept as a word and not turn the action
  // into help.
  const std::vector<const char*> find{"--find", "--help", "INT", "33h"};
  const CommandLine found = parseCommandLine(find);
  EXPECT_EQ(found.action, Action::run);
  // The outer parentheses keep the macro from splitting the braced list at its commas. Words keep
  // their order and their capitals.
  EXPECT_EQ(found.findWords, (std::vector<std::string>{"--help", "INT", "33h"}));
  // The ":120" stays part of the place; the parser does not split it off.
  const std::vector<const char*> place{"--library", "lib", "MOUSE.TXT:120"};
  EXPECT_EQ(parseCommandLine(place).place, "MOUSE.TXT:120");
  EXPECT_TRUE(parseCommandLine(place).findWords.empty());
}

}  // namespace
}  // namespace tuvonel::launch
