#pragma once
// The command line both binaries take: --help, --version and --library DIR.
// The program itself takes no input from it.
#include <optional>
#include <span>
#include <string>

namespace tuvonel::launch {

struct CommandLine {
  enum class Action { run, help, version, usageError };
  Action action = Action::run;
  std::optional<std::string> library;  // --library DIR
  std::string error;                   // usageError: what was wrong, one line
};

// `arguments` excludes the program name.
CommandLine parseCommandLine(std::span<const char* const> arguments);

}  // namespace tuvonel::launch
