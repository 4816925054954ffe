// Arbitrary bytes as a text file, read line by line through the file slot
// with arbitrary `keep` values until its end.
//
// Input: the file's bytes first; from the end, which keep values the lines
// get, whether atEnd is asked twice, and where the reader's 64 KiB buffer
// boundary falls when a filler line puts the bytes across it.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "console/machine/failures.h"
#include "console/machine/file_slot.h"
#include "fuzz_support.h"

namespace tuvonel::fuzz {
namespace {

constexpr std::size_t kUnlimited = std::numeric_limits<std::size_t>::max();
constexpr std::size_t kKeeps[] = {0, 1, 2, 7, 79, 80, 81, 255, 4096, 32767, kUnlimited};
constexpr std::size_t kReaderBuffer = 64 * 1024;  // the text buffer of FileSlot
constexpr char kCtrlZ = 26;

std::size_t keepOf(std::uint8_t selector) {
  if (selector < 128) return kKeeps[selector % std::size(kKeeps)];
  return selector - 128u;  // any small value
}

// Reads the whole file; the i-th line is kept to keeps[i % size].
std::vector<std::string> readAll(const std::vector<std::size_t>& keeps, bool askTwice, std::size_t fileSize) {
  FileSlot file;
  file.openText("in.txt");
  std::vector<std::string> lines;
  while (!file.atEnd()) {
    if (askTwice) FUZZ_CHECK(!file.atEnd());  // asking does not read
    const std::size_t keep = keeps[lines.size() % keeps.size()];
    lines.push_back(file.readLine(keep));
    FUZZ_CHECK(lines.back().size() <= keep);
    FUZZ_CHECK(lines.size() <= fileSize);  // a read that is not at the end takes at least a byte
  }
  FUZZ_CHECK(file.atEnd());  // and stays at the end
  try {
    file.readLine(kUnlimited);
    fail(__FILE__, __LINE__, "a read at the end returned a line");
  } catch (const Failure& f) {
    FUZZ_CHECK(f.number == failure::kInputPastEnd);
  }
  return lines;
}

}  // namespace
}  // namespace tuvonel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tuvonel::fuzz;
  scratchFolder();  // the current directory from now on
  FuzzedDataProvider in(data, size);
  const bool askTwice = in.ConsumeBool();
  // One input in 64, picked by a hash of all its bytes so that a mutated
  // input seldom inherits it: reading 64 KiB costs as much as a hundred
  // small files.
  std::uint32_t hash = 2166136261u;
  for (std::size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 16777619u;
  const bool acrossBoundary = (hash >> 26) == 0;
  const std::size_t boundaryAt = in.ConsumeIntegral<std::uint8_t>();  // body offset of the boundary
  std::vector<std::size_t> keeps(1 + in.ConsumeIntegralInRange<int>(0, 7));
  for (std::size_t& keep : keeps) keep = keepOf(in.ConsumeIntegral<std::uint8_t>());
  const std::string body = in.ConsumeRemainingBytesAsString();

  std::string file;
  if (acrossBoundary) {
    file.assign(kReaderBuffer - boundaryAt - 2, 'a');
    file += "\r\n";
  }
  file += body;
  scratchFolder().write("in.txt", file);

  const std::vector<std::string> kept = readAll(keeps, askTwice, file.size());
  const std::vector<std::string> whole = readAll({kUnlimited}, false, file.size());

  // A keep only shortens lines: it never changes where the next one starts.
  FUZZ_CHECK(kept.size() == whole.size());
  for (std::size_t i = 0; i < kept.size(); ++i) FUZZ_CHECK(kept[i] == whole[i].substr(0, keeps[i % keeps.size()]));

  // The whole lines come from the bytes before the first Ctrl-Z, in order,
  // without NULs and line ends; a CR is kept only straight after an LF.
  const std::string text = file.substr(0, std::min(file.find(kCtrlZ), file.size()));
  std::size_t cursor = 0, total = 0;
  std::size_t first = 0;
  if (acrossBoundary) {  // the filler line, whole; the body from its first byte
    FUZZ_CHECK(!whole.empty() && whole[0] == file.substr(0, kReaderBuffer - boundaryAt - 2));
    cursor = kReaderBuffer - boundaryAt;
    total = whole[0].size();
    first = 1;
  }
  for (std::size_t n = first; n < whole.size(); ++n) {
    const std::string& line = whole[n];
    for (std::size_t i = 0; i < line.size(); ++i) {
      FUZZ_CHECK(line[i] != '\0');
      FUZZ_CHECK(line[i] != '\r' || (i > 0 && line[i - 1] == '\n'));
      cursor = text.find(line[i], cursor);
      FUZZ_CHECK(cursor != std::string::npos);  // a byte that was not in the file, or out of order
      ++cursor;
    }
    total += line.size();
  }
  FUZZ_CHECK(total <= text.size());
  FUZZ_CHECK(whole.size() <= static_cast<std::size_t>(std::count(text.begin(), text.end(), '\r')) + 1);
  return 0;
}
