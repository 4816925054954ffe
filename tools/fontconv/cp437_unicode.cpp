#include "tools/fontconv/cp437_unicode.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "console/machine/code_page_437.h"

namespace tuvonel::fontconv {
namespace {

struct LookAlike {
  int code;
  std::vector<char32_t> also;
};

// Characters fonts keep these glyphs under when they lack the exact one.
const std::vector<LookAlike>& lookAlikes() {
  static const std::vector<LookAlike> table = {
      {16, {0x25B6, 0x25B8}},  // ► as ▶ or ▸
      {17, {0x25C0, 0x25C2}},  // ◄ as ◀ or ◂
      {225, {0x03B2}},         // ß as β
      {228, {0x2211}},         // Σ as the n-ary sum
      {230, {0x03BC}},         // µ as Greek mu
      {234, {0x2126}},         // Ω as the ohm sign
      {237, {0x03D5}},         // φ as the symbol phi
      {238, {0x2208}},         // ε as element-of
  };
  return table;
}

std::array<std::vector<char32_t>, 256> buildCandidates() {
  std::array<std::vector<char32_t>, 256> all;
  for (int code = 0; code < 256; ++code) all[code].push_back(cp437ToExactUnicode(code));
  for (const auto& l : lookAlikes()) all[l.code].insert(all[l.code].end(), l.also.begin(), l.also.end());
  return all;
}

}  // namespace

char32_t cp437ToExactUnicode(int code) {
  if (code < 0 || code > 255) throw std::out_of_range("code page 437 code out of range");
  return tuvonel::codePage437Unicode(static_cast<std::uint8_t>(code));
}

std::span<const char32_t> cp437Candidates(int code) {
  static const auto all = buildCandidates();
  if (code < 0 || code > 255) throw std::out_of_range("code page 437 code out of range");
  return all[code];
}

}  // namespace tuvonel::fontconv
