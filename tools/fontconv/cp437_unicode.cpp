#include "cp437_unicode.h"

#include <array>
#include <stdexcept>
#include <vector>

namespace fontconv {
namespace {

// Codes 0..31: what the adapter draws, not the C0 controls.
constexpr std::array<char32_t, 32> kLowGraphics = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // ☺☻♥♦♣♠•
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // ◘○◙♂♀♪♫☼
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // ►◄↕‼¶§▬↨
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // ↑↓→←∟↔▲▼
};

constexpr std::array<char32_t, 128> kHighHalf = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 128 Çüéâäàåç
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  //     êëèïîìÄÅ
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 144 ÉæÆôöòûù
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  //     ÿÖÜ¢£¥₧ƒ
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // 160 áíóúñÑªº
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  //     ¿⌐¬½¼¡«»
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // 176 ░▒▓│┤╡╢╖
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  //     ╕╣║╗╝╜╛┐
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // 192 └┴┬├─┼╞╟
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  //     ╚╔╩╦╠═╬╧
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // 208 ╨╤╥╙╘╒╓╫
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  //     ╪┘┌█▄▌▐▀
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // 224 αßΓπΣσµτ
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  //     ΦΘΩδ∞φε∩
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // 240 ≡±≥≤⌠⌡÷≈
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  //     °∙·√ⁿ²■nbsp
};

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
  for (int code = 0; code < 256; ++code) all[code].push_back(cp437ToUnicode(code));
  for (const auto& l : lookAlikes())
    all[l.code].insert(all[l.code].end(), l.also.begin(), l.also.end());
  return all;
}

}  // namespace

char32_t cp437ToUnicode(int code) {
  if (code < 0 || code > 255) throw std::out_of_range("code page 437 code out of range");
  if (code < 32) return kLowGraphics[code];
  if (code == 127) return 0x2302;  // ⌂
  if (code < 128) return static_cast<char32_t>(code);
  return kHighHalf[code - 128];
}

std::span<const char32_t> cp437Candidates(int code) {
  static const auto all = buildCandidates();
  if (code < 0 || code > 255) throw std::out_of_range("code page 437 code out of range");
  return all[code];
}

}  // namespace fontconv
