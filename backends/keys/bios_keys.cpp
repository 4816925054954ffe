#include "backends/keys/bios_keys.h"

#include <array>

namespace tuvonel::keys {
namespace {

// A key as a number: a character code below 256, an extended key as 256
// plus its scan code, 0 for none.
constexpr int ext(int scanCode) { return 256 + scanCode; }

std::string keyOf(int code) {
  if (code <= 0) return {};
  if (code < 256) return std::string(1, static_cast<char>(code));
  return std::string{'\0', static_cast<char>(code - 256)};
}

struct Codes {
  int plain, shift, ctrl, alt;
};

// Indexed by PcKey.
constexpr std::array<Codes, kPcKeyCount> kCodes = {{
    {ext(72), ext(72), ext(141), ext(152)},  // up
    {ext(80), ext(80), ext(145), ext(160)},  // down
    {ext(75), ext(75), ext(115), ext(155)},  // left
    {ext(77), ext(77), ext(116), ext(157)},  // right
    {ext(71), ext(71), ext(119), ext(151)},  // home
    {ext(79), ext(79), ext(117), ext(159)},  // end
    {ext(73), ext(73), ext(132), ext(153)},  // page up
    {ext(81), ext(81), ext(118), ext(161)},  // page down
    {ext(82), ext(82), ext(146), ext(162)},  // insert
    {ext(83), ext(83), ext(147), ext(163)},  // delete
    {ext(59), ext(84), ext(94), ext(104)},   // F1
    {ext(60), ext(85), ext(95), ext(105)},
    {ext(61), ext(86), ext(96), ext(106)},
    {ext(62), ext(87), ext(97), ext(107)},
    {ext(63), ext(88), ext(98), ext(108)},
    {ext(64), ext(89), ext(99), ext(109)},
    {ext(65), ext(90), ext(100), ext(110)},
    {ext(66), ext(91), ext(101), ext(111)},
    {ext(67), ext(92), ext(102), ext(112)},
    {ext(68), ext(93), ext(103), ext(113)},    // F10
    {ext(133), ext(135), ext(137), ext(139)},  // F11
    {ext(134), ext(136), ext(138), ext(140)},  // F12
    {13, 13, 10, ext(28)},                     // Return
    {13, 13, 10, ext(166)},                    // keypad Enter
    {27, 27, 27, ext(1)},                      // Esc
    {8, 8, 127, ext(14)},                      // Backspace
    {9, ext(15), ext(148), ext(165)},          // Tab
    {ext(15), ext(15), ext(148), ext(165)},    // back-tab: Tab with Shift at least
}};

// Alt with a to z: the scan code of the letter's key.
constexpr std::array<int, 26> kLetterScanCodes = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                                  49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

struct CharacterKey {
  char character;
  int ctrl, alt;
};

// The punctuation keys and the digits whose Ctrl or Alt the BIOS reports.
// clang-format off
constexpr CharacterKey kCharacterKeys[] = {
    {'0', 0, ext(129)},       {'2', ext(3), ext(121)},  {'6', 30, ext(125)},  {'-', 31, ext(130)},
    {'=', 0, ext(131)},       {'[', 27, ext(26)},       {']', 29, ext(27)},   {'\\', 28, ext(43)},
    {';', 0, ext(39)},        {'\'', 0, ext(40)},       {'`', 0, ext(41)},    {',', 0, ext(51)},
    {'.', 0, ext(52)},        {'/', 0, ext(53)},
};
// clang-format on

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

Modifier strongerOf(Modifier a, Modifier b) { return a > b ? a : b; }

PcKey functionKey(int n) { return static_cast<PcKey>(static_cast<int>(PcKey::f1) + n); }

std::string biosKey(PcKey key, Modifier modifier) {
  const Codes& codes = kCodes[static_cast<std::size_t>(key)];
  switch (modifier) {
    case Modifier::none: return keyOf(codes.plain);
    case Modifier::shift: return keyOf(codes.shift);
    case Modifier::ctrl: return keyOf(codes.ctrl);
    case Modifier::alt: return keyOf(codes.alt);
  }
  return {};
}

std::string altKeyOf(char character) {
  const char c = lower(character);
  if (c >= 'a' && c <= 'z') return keyOf(ext(kLetterScanCodes[c - 'a']));
  if (c >= '1' && c <= '9') return keyOf(ext(120 + (c - '1')));
  switch (c) {
    case '\b':
    case 0x7F: return biosKey(PcKey::backspace, Modifier::alt);
    case '\t': return biosKey(PcKey::tab, Modifier::alt);
    case '\r': return biosKey(PcKey::enter, Modifier::alt);
    default: break;
  }
  for (const CharacterKey& k : kCharacterKeys)
    if (k.character == c) return keyOf(k.alt);
  return {};
}

std::string ctrlKeyOf(char character) {
  const char c = lower(character);
  if (c >= 'a' && c <= 'z') return keyOf(c - 'a' + 1);
  for (const CharacterKey& k : kCharacterKeys)
    if (k.character == c) return keyOf(k.ctrl);
  return {};
}

}  // namespace tuvonel::keys
