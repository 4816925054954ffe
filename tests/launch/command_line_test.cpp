// The command line both binaries share.
#include "backends/common/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_names.h"

namespace tuvonel::launch {
namespace {

using Action = CommandLine::Action;

// One command line without the program's name, and what parsing it must give. A usage error
// expects no library even when one was read before the mistake, as in "--library a --library b",
// while help after a library keeps it.
struct LineCase {
  const char* name;
  std::vector<const char*> arguments;
  Action action;
  std::optional<std::string> library;
};

class CommandLines : public ::testing::TestWithParam<LineCase> {};

// The cases also fix the reading order: "--help --bogus" is help because the wrong option comes
// after it, and "-- --help" is an error because nothing after "--" is taken as an option.
TEST_P(CommandLines, AreReadAsAUserMeansThem) {
  const LineCase& c = GetParam();
  const CommandLine line = parseCommandLine(c.arguments);
  EXPECT_EQ(line.action, c.action) << line.error;
  // An absent library and an empty name are different values here: std::nullopt does not equal an
  // optional holding "".
  EXPECT_EQ(line.library, c.library);
  // This checks both directions: a usage error must carry a message, and any other action must
  // leave it empty.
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
                      LineCase{"an option after --", {"--", "--help"}, Action::usageError, std::nullopt},
                      LineCase{"an argument after --", {"--", "x"}, Action::usageError, std::nullopt},
                      LineCase{"help after a library", {"--library", "a", "--help"}, Action::help, "a"},
                      LineCase{"help before a wrong option", {"--help", "--bogus"}, Action::help, std::nullopt},
                      LineCase{"library without a folder", {"--library"}, Action::usageError, std::nullopt},
                      LineCase{"library with an empty folder", {"--library="}, Action::usageError, std::nullopt},
                      LineCase{"unknown option", {"--bogus"}, Action::usageError, std::nullopt},
                      LineCase{"single dash", {"-"}, Action::usageError, std::nullopt},
                      LineCase{"a bare argument", {"readme.txt"}, Action::usageError, std::nullopt}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return testing::caseName(info.param.name, info.index); });
// clang-format on

TEST(CommandLineErrors, NameWhatWasWrong) {
  // The messages are compared whole, so any rewording has to be made here too. A word with leading
  // dashes is called an option, and a bare one an argument.
  const std::vector<const char*> bogus{"--bogus"};
  EXPECT_EQ(parseCommandLine(bogus).error, "unknown option '--bogus'");
  const std::vector<const char*> bare{"x"};
  EXPECT_EQ(parseCommandLine(bare).error, "unexpected argument 'x'");
  // The two spellings are mixed on purpose: "--library a" and "--library=b" count as the same
  // option given twice.
  const std::vector<const char*> twice{"--library", "a", "--library=b"};
  EXPECT_EQ(parseCommandLine(twice).error, "--library given twice");
  // After "--" even a word that starts with dashes is reported as an argument, not as an unknown
  // option.
  const std::vector<const char*> afterEnd{"--", "--pixels"};
  EXPECT_EQ(parseCommandLine(afterEnd).error, "unexpected argument '--pixels'");
}

}  // namespace
}  // namespace tuvonel::launch
