// Command lines for the terminal binary, its own flags among them.
//
// Input: the arguments, separated by NUL bytes.
#include <cstdint>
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
  // The words as options, up to "--": "--library" takes the next as its folder.
  bool asked = false, ended = false, afterEnd = false;
  int named = 0;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& w = words[i];
    if (ended) {
      afterEnd = true;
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
    FUZZ_CHECK(!asked && !afterEnd && named <= 1);
    FUZZ_CHECK(line.library.has_value() == (named == 1));
    if (line.library) FUZZ_CHECK(!line.library->empty());
    for (const std::string& flag : line.flags) FUZZ_CHECK(flag == "--pixels" || flag == "--text");
  }
  return 0;
}
