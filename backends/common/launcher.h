#pragma once
// What both binaries do before the program starts: answer --help and
// --version, refuse a wrong command line, and find the library folder. All
// of it happens before any terminal or window is touched.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tuvonel::launch {

// A flag one binary takes besides the common ones, with its help line.
struct OwnOption {
  std::string_view flag;
  std::string_view help;
};

struct ProgramInfo {
  std::string_view name;       // as on the command line: tuvonel, tuvonel-window
  std::string_view shownOn;    // "on the terminal", "in a window"
  std::string_view extraKeys;  // help lines for keys only this binary has, or ""
  std::span<const OwnOption> options = {};
};

struct Launch {
  std::optional<int> exitNow;          // set: end with this status, the program is not run
  std::string library;                 // else: the folder the program's files are read from
  std::vector<std::string> flags;      // the binary's own options given, in order
  std::vector<std::string> findWords;  // --find WORDS...: print the hits, run nothing
  std::optional<std::string> place;    // FILE[:LINE]: go there once the program is up
};

// `environmentLibrary` is TUVONEL_LIBRARY (nullptr when unset).
Launch prepareLaunch(int argc, const char* const* argv, const ProgramInfo& program, const char* environmentLibrary);

std::string usageText(const ProgramInfo& program);
std::string helpText(const ProgramInfo& program, const std::string& executable);

}  // namespace tuvonel::launch
