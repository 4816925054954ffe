/*
 * Reads the arguments once, left to right, and stops at the first that settles the outcome: help,
 * version, --find with its words, or a mistake. Otherwise the loop runs out and the line stands as
 * collected. Order therefore counts: a mistake before --help is reported, one after it is never
 * reached.
 */
#include "backends/common/command_line.h"

#include "backends/common/quoted_text.h"

#include <algorithm>
#include <string_view>

namespace tuvonel::launch {
namespace {

// Starts from an empty CommandLine, so a library, flags or place read before the mistake are
// dropped.
CommandLine usageError(std::string error) {
  return CommandLine{.action = CommandLine::Action::usageError,
                     .library = std::nullopt,
                     .error = std::move(error),
                     .flags = {},
                     .findWords = {},
                     .place = std::nullopt};
}

}  // namespace

CommandLine parseCommandLine(std::span<const char* const> arguments, std::span<const std::string_view> ownFlags) {
  CommandLine line;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    // After -- a name such as -x.txt is taken as the place; before it, the dash would make it an
    // unknown option.
    if (optionsEnded) {
      if (line.place) return usageError("unexpected argument " + shellQuoted(argument));
      line.place = std::string(argument);
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    if (argument == "--help" || argument == "-h") {
      line.action = CommandLine::Action::help;
      return line;  // whatever follows, help is what was asked for
    }
    if (argument == "--version") {
      line.action = CommandLine::Action::version;
      return line;
    }
    if (std::find(ownFlags.begin(), ownFlags.end(), argument) != ownFlags.end()) {
      line.flags.emplace_back(argument);
      continue;
    }
    if (argument == "--find") {
      // With --find last the range is empty, and the check below refuses it like words of blanks
      // alone. An option after --find becomes a word, so --library has to come first.
      line.findWords.assign(arguments.begin() + static_cast<std::ptrdiff_t>(i) + 1, arguments.end());
      const bool anyWord = std::any_of(line.findWords.begin(), line.findWords.end(), [](std::string_view word) {
        return word.find_first_not_of(" \t\n\r\v\f") != std::string_view::npos;
      });
      if (!anyWord) return usageError("--find needs a word to look for");
      return line;
    }
    const bool libraryNamed = line.library.has_value();
    if (argument == "--library") {
      if (i + 1 == arguments.size()) return usageError("--library needs a folder");
      if (libraryNamed) return usageError("--library given twice");
      line.library = arguments[++i];
    } else if (argument.starts_with("--library=")) {
      if (libraryNamed) return usageError("--library given twice");
      line.library = std::string(argument.substr(10));
    } else if (argument.starts_with("-")) {
      return usageError("unknown option " + shellQuoted(argument));
    } else if (!line.place) {
      line.place = std::string(argument);
      continue;
    } else {
      return usageError("unexpected argument " + shellQuoted(argument));
    }
    // Only the two --library branches get here, so library is set.
    if (line.library->empty()) return usageError("--library needs a folder");
  }
  return line;
}

}  // namespace tuvonel::launch
