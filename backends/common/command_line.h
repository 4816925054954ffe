#pragma once
// The command line both binaries take: --help, --version, --library DIR,
// --find WORDS... and a place FILE[:LINE] to open, and flags of a binary's
// own (how it shows the screen). The program itself takes no input from it:
// the host walks its menus to the place.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tuvonel::launch {

struct CommandLine {
  enum class Action { run, help, version, usageError };
  Action action = Action::run;
  std::optional<std::string> library;  // --library DIR
  std::string error;                   // usageError: what was wrong, one line
  std::vector<std::string> flags;      // the binary's own flags given, in order
  std::vector<std::string> findWords;  // --find: the words, every argument after it
  std::optional<std::string> place;    // FILE[:LINE]
};

// `arguments` excludes the program name; `ownFlags` are the flags without a
// value that this binary takes besides the common ones.
CommandLine parseCommandLine(std::span<const char* const> arguments, std::span<const std::string_view> ownFlags = {});

}  // namespace tuvonel::launch
