// Command lines for the terminal binary, its own flags among them.
//
// Input: the arguments, separated by NUL bytes.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backends/common/command_line.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tuvonel::launch;
  static constexpr std::string_view kOwn[] = {"--pixels", "--text"};
  std::vector<std::string> words;
  std::string word;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == '\0') {
      words.push_back(std::move(word));
      word.clear();
    } else {
      word += static_cast<char>(data[i]);
    }
  }
  if (size > 0) words.push_back(std::move(word));
  if (words.size() > 64) return -1;
  std::vector<const char*> arguments;
  for (const std::string& w : words) arguments.push_back(w.c_str());

  const CommandLine line = parseCommandLine(arguments, kOwn);
  FUZZ_CHECK(line.error.empty() == (line.action != CommandLine::Action::usageError));
  // The error line repeats what was given quoted: nothing a terminal obeys.
  for (char c : line.error) FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f);
  // The words as options, up to "--" or "--find": "--library" takes the next
  // as its folder, "--find" all the rest as its words.
  bool asked = false, ended = false;
  int named = 0;
  std::size_t afterEnd = 0;
  std::optional<std::size_t> findAt;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& w = words[i];
    if (ended) {
      ++afterEnd;
      continue;
    }
    if (w == "--find") {
      findAt = i;
      break;
    }
    if (w == "--") {
      ended = true;
    } else if (w == "--help" || w == "-h" || w == "--version") {
      asked = true;
      break;
    } else if (w == "--library") {
      ++named;
      ++i;
    } else if (w.starts_with("--library=")) {
      ++named;
    }
  }
  if (line.action == CommandLine::Action::help || line.action == CommandLine::Action::version) FUZZ_CHECK(asked);
  if (line.action == CommandLine::Action::run) {
    FUZZ_CHECK(!asked && afterEnd <= 1 && named <= 1);
    if (afterEnd == 1) FUZZ_CHECK(line.place == words.back());
    if (findAt) {
      FUZZ_CHECK(line.findWords ==
                 std::vector<std::string>(words.begin() + static_cast<std::ptrdiff_t>(*findAt) + 1, words.end()));
      FUZZ_CHECK(std::any_of(line.findWords.begin(), line.findWords.end(), [](const std::string& word) {
        return word.find_first_not_of(" \t\n\r\v\f") != std::string::npos;
      }));
    } else {
      FUZZ_CHECK(line.findWords.empty());
    }
    FUZZ_CHECK(line.library.has_value() == (named == 1));
    if (line.library) FUZZ_CHECK(!line.library->empty());
    for (const std::string& flag : line.flags) FUZZ_CHECK(flag == "--pixels" || flag == "--text");
  }
  return 0;
}
