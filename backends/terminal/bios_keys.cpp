/*
 * Turns named keys and characters typed with Alt into extended BIOS keys, each a two-byte string
 * of a zero byte and a scan code. The tables and the switch supply the code, extended() builds the
 * string, and a combination without a code gives an empty one. Held modifiers are first reduced to
 * a single one, which picks the column of the table.
 */
#include "backends/terminal/bios_keys.h"

#include <array>

namespace tuvonel::terminal {
namespace {

struct ScanCodes {
  std::uint8_t plain, shift, ctrl, alt;  // 0: none
};

// Indexed by NamedKey.
constexpr std::array<ScanCodes, 24> kScanCodes = {{
    {0, 0, 0, 0},          // none
    {72, 72, 141, 152},    // up
    {80, 80, 145, 160},    // down
    {75, 75, 115, 155},    // left
    {77, 77, 116, 157},    // right
    {71, 71, 119, 151},    // home
    {79, 79, 117, 159},    // end
    {73, 73, 132, 153},    // page up
    {81, 81, 118, 161},    // page down
    {82, 82, 146, 162},    // insert
    {83, 83, 147, 163},    // delete
    {59, 84, 94, 104},     // F1
    {60, 85, 95, 105},
    {61, 86, 96, 106},
    {62, 87, 97, 107},
    {63, 88, 98, 108},
    {64, 89, 99, 109},
    {65, 90, 100, 110},
    {66, 91, 101, 111},
    {67, 92, 102, 112},
    {68, 93, 103, 113},    // F10
    {133, 135, 137, 139},  // F11
    {134, 136, 138, 140},  // F12
    {15, 15, 148, 165},    // Shift-Tab: Tab's extended codes
}};

// Alt with a to z: the scan code of the letter's key.
constexpr std::array<std::uint8_t, 26> kAltLetters = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                                      49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

// The zero byte counts towards the length, so the result has size 2 and must not be handled as a C
// string.
std::string extended(int scanCode) { return std::string{'\0', static_cast<char>(scanCode)}; }

}  // namespace

Modifier modifierFromXterm(int parameter) {
  // Less one, the parameter is a set of bits: 6 gives 5, Shift and Ctrl, which comes out as Ctrl.
  // Meta counts as Alt.
  const int bits = parameter > 1 ? parameter - 1 : 0;
  if (bits & (2 | 8)) return Modifier::alt;
  if (bits & 4) return Modifier::ctrl;
  if (bits & 1) return Modifier::shift;
  return Modifier::none;
}

// Relies on the enumerators of Modifier being declared from weakest to strongest.
Modifier strongerOf(Modifier a, Modifier b) { return a > b ? a : b; }

std::string biosKey(NamedKey key, Modifier modifier) {
  // The index is unchecked, so the table needs a row for each NamedKey, in the same order.
  const ScanCodes& codes = kScanCodes[static_cast<std::size_t>(key)];
  const std::uint8_t code = modifier == Modifier::alt     ? codes.alt
                            : modifier == Modifier::ctrl  ? codes.ctrl
                            : modifier == Modifier::shift ? codes.shift
                                                          : codes.plain;
  return code ? extended(code) : std::string();
}

std::string altKeyOf(std::uint8_t c) {
  if (c >= 'a' && c <= 'z') return extended(kAltLetters[c - 'a']);
  if (c >= 'A' && c <= 'Z') return extended(kAltLetters[c - 'A']);
  // Consecutive codes: '3' gives 120 + 2 = 122, and '9' gives 128, just below the 129 of '0'.
  if (c >= '1' && c <= '9') return extended(120 + (c - '1'));
  switch (c) {
    case '0': return extended(129);
    case '-': return extended(130);
    case '=': return extended(131);
    case '\b':
    case 0x7F: return extended(14);   // Alt-Backspace
    case '\t': return extended(165);  // Alt-Tab
    case '\r': return extended(28);   // Alt-Return
    default: return {};
  }
}

}  // namespace tuvonel::terminal
