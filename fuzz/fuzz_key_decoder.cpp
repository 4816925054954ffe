// Arbitrary terminal input through the key decoder, fed whole and again in
// arbitrary pieces, with a time-out at the end.
//
// Input: the terminal's bytes first; from the end, whether they are UTF-8
// and the seed that cuts them into pieces.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "backends/terminal/key_decoder.h"
#include "fuzz_support.h"

namespace tuvonel::fuzz {
namespace {

// What the BIOS can report: a character, or byte 0 and a scan code.
bool isBiosKey(const std::string& key) {
  if (key.size() == 1) return key[0] != '\0';
  return key.size() == 2 && key[0] == '\0' && key[1] != '\0';
}

// A mouse report as the decoder may give one: on a cell, a wheel step only
// with the wheel.
bool isMouseReport(const terminal::MouseReport& r) {
  using Kind = terminal::MouseReport::Kind;
  const bool wheel = r.kind == Kind::wheel;
  return r.column >= 1 && r.row >= 1 && (wheel ? (r.wheelSteps == 1 || r.wheelSteps == -1) : r.wheelSteps == 0);
}

std::vector<std::string> decode(bool utf8, const std::string& bytes, std::uint32_t cutSeed,
                                std::vector<terminal::MouseReport>* reports = nullptr) {
  terminal::KeyDecoder decoder(utf8);
  std::vector<std::string> keys;
  std::size_t at = 0;
  while (at < bytes.size()) {
    cutSeed = cutSeed * 1103515245u + 12345u;
    const std::size_t piece = cutSeed == 0 ? bytes.size() : (cutSeed >> 16) % 9;  // empty pieces too
    decoder.feed(std::string_view(bytes).substr(at, piece), keys);
    at += piece;
  }
  decoder.timeOut(keys);
  FUZZ_CHECK(!decoder.pending());
  if (reports) *reports = decoder.takeMouseReports();
  // After a time-out the decoder starts afresh: a letter is that letter.
  const std::size_t before = keys.size();
  decoder.feed("a", keys);
  FUZZ_CHECK(keys.size() == before + 1 && keys.back() == "a" && !decoder.pending());
  keys.pop_back();
  return keys;
}

}  // namespace
}  // namespace tuvonel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tuvonel::fuzz;
  FuzzedDataProvider in(data, size);
  const bool utf8 = in.ConsumeBool();
  const std::uint32_t cutSeed = in.ConsumeIntegral<std::uint32_t>();
  const std::string bytes = in.ConsumeRemainingBytesAsString();

  std::vector<tuvonel::terminal::MouseReport> reports, reportsCut;
  const std::vector<std::string> whole = decode(utf8, bytes, 0, &reports);
  for (const std::string& key : whole) FUZZ_CHECK(isBiosKey(key));
  for (const auto& report : reports) FUZZ_CHECK(isMouseReport(report));
  FUZZ_CHECK(whole.size() <= bytes.size() + 2);    // a time-out after ESC ESC gives two
  FUZZ_CHECK(reports.size() * 9 <= bytes.size());  // "CSI < b ; x ; y M" at the least
  // Where the reads happen to cut the bytes changes nothing.
  FUZZ_CHECK(decode(utf8, bytes, cutSeed | 1, &reportsCut) == whole);
  FUZZ_CHECK(reportsCut == reports);

  // Without ESC or bytes above 127, each byte is one key, and the printable
  // ones are themselves.
  if (std::none_of(bytes.begin(), bytes.end(), [](char c) { return c == '\x1b' || (c & 0x80); })) {
    FUZZ_CHECK(whole.size() == bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i)
      if (bytes[i] >= 0x20 && bytes[i] < 0x7f) FUZZ_CHECK(whole[i] == std::string(1, bytes[i]));
  }
  return 0;
}
