// The terminal's replies to the graphics probe: read by the probe among
// whatever else came, and through the key decoder while they are awaited,
// cut into pieces with a time-out after each, as a slow terminal sends them.
//
// Input: from the start, the seed that cuts the bytes; the rest are the
// terminal's bytes.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "backends/terminal/graphics/graphics_probe.h"
#include "backends/terminal/key_decoder.h"
#include "fuzz_support.h"

namespace tuvonel::fuzz {
namespace {

using terminal::graphics::ProbeReplies;
using terminal::graphics::readProbeReplies;

bool same(const ProbeReplies& a, const ProbeReplies& b) {
  return a.kitty == b.kitty && a.attributes == b.attributes && a.sixel == b.sixel && a.cell == b.cell &&
         a.textArea == b.textArea;
}

// The bytes while replies are awaited, a time-out after every piece.
std::vector<std::string> awaitedKeys(const std::string& bytes, std::uint32_t cutSeed) {
  terminal::KeyDecoder decoder;
  decoder.awaitReplies();
  std::vector<std::string> keys;
  for (std::size_t at = 0; at < bytes.size();) {
    cutSeed = cutSeed * 1103515245u + 12345u;
    const std::size_t piece = 1 + (cutSeed >> 16) % 7;
    decoder.feed(std::string_view(bytes).substr(at, piece), keys);
    decoder.timeOut(keys);
    at += piece;
  }
  decoder.stopAwaitingReplies();
  decoder.timeOut(keys);
  FUZZ_CHECK(!decoder.pending());
  return keys;
}

}  // namespace
}  // namespace tuvonel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tuvonel::fuzz;
  FuzzedDataProvider in(data, size);
  const std::uint32_t cutSeed = in.ConsumeIntegral<std::uint32_t>();
  const std::string bytes = in.ConsumeRemainingBytesAsString();

  const ProbeReplies replies = readProbeReplies(bytes);
  FUZZ_CHECK(!replies.sixel || replies.attributes);
  if (replies.cell) FUZZ_CHECK(replies.cell->width > 0 && replies.cell->height > 0);
  if (replies.textArea) FUZZ_CHECK(replies.textArea->width > 0 && replies.textArea->height > 0);
  if (bytes.find('\x1b') == std::string::npos) FUZZ_CHECK(same(replies, ProbeReplies{}));
  // Keys typed before the replies (no ESC among them) change nothing.
  FUZZ_CHECK(same(readProbeReplies("ab\r\x7f" + bytes), replies));

  // Every reply the probe takes, however it is cut and slowed, is no key.
  std::string made;
  if (replies.kitty) made += "\x1b_Gi=31;OK\x1b\\";
  if (replies.cell)
    made += "\x1b[6;" + std::to_string(replies.cell->height) + ";" + std::to_string(replies.cell->width) + "t";
  if (replies.textArea)
    made += "\x1b[4;" + std::to_string(replies.textArea->height) + ";" + std::to_string(replies.textArea->width) + "t";
  if (replies.attributes) made += replies.sixel ? "\x1b[?62;4c" : "\x1b[?62c";
  FUZZ_CHECK(same(readProbeReplies(made), replies));
  FUZZ_CHECK(awaitedKeys(made, cutSeed).empty());
  // And the bytes themselves, slowed down, decode to BIOS keys only.
  for (const std::string& key : awaitedKeys(bytes, cutSeed))
    FUZZ_CHECK(key.size() == 1 ? key[0] != '\0' : key.size() == 2 && key[0] == '\0' && key[1] != '\0');
  return 0;
}
