#include "backends/window/sdl_keys.h"

#include <array>

#include "console/code_page_437.h"

namespace tuvonel::window {
namespace {

// A key as a number: a character code below 256, an extended key as 256 plus
// its scan code, 0 for none.
using Code = int;
constexpr Code ext(int scanCode) { return 256 + scanCode; }

std::string keyOf(Code code) {
  if (code <= 0) return {};
  if (code < 256) return std::string(1, static_cast<char>(code));
  return std::string{'\0', static_cast<char>(code - 256)};
}

enum class Held { none, shift, ctrl, alt };

// As the BIOS weighs them: Alt over Ctrl over Shift. AltGr (the mode key)
// types characters and counts as no modifier.
Held heldOf(Uint16 mod) {
  if ((mod & KMOD_ALT) && !(mod & KMOD_MODE)) return Held::alt;
  if (mod & KMOD_CTRL) return Held::ctrl;
  if (mod & KMOD_SHIFT) return Held::shift;
  return Held::none;
}

struct NamedKey {
  SDL_Scancode scancode;
  Code plain, shift, ctrl, alt;
};

constexpr NamedKey kNamedKeys[] = {
    {SDL_SCANCODE_RETURN, 13, 13, 10, ext(28)},
    {SDL_SCANCODE_KP_ENTER, 13, 13, 10, ext(166)},
    {SDL_SCANCODE_ESCAPE, 27, 27, 27, ext(1)},
    {SDL_SCANCODE_BACKSPACE, 8, 8, 127, ext(14)},
    {SDL_SCANCODE_TAB, 9, ext(15), ext(148), ext(165)},
    {SDL_SCANCODE_UP, ext(72), ext(72), ext(141), ext(152)},
    {SDL_SCANCODE_DOWN, ext(80), ext(80), ext(145), ext(160)},
    {SDL_SCANCODE_LEFT, ext(75), ext(75), ext(115), ext(155)},
    {SDL_SCANCODE_RIGHT, ext(77), ext(77), ext(116), ext(157)},
    {SDL_SCANCODE_HOME, ext(71), ext(71), ext(119), ext(151)},
    {SDL_SCANCODE_END, ext(79), ext(79), ext(117), ext(159)},
    {SDL_SCANCODE_PAGEUP, ext(73), ext(73), ext(132), ext(153)},
    {SDL_SCANCODE_PAGEDOWN, ext(81), ext(81), ext(118), ext(161)},
    {SDL_SCANCODE_INSERT, ext(82), ext(82), ext(146), ext(162)},
    {SDL_SCANCODE_DELETE, ext(83), ext(83), ext(147), ext(163)},
    {SDL_SCANCODE_F11, ext(133), ext(135), ext(137), ext(139)},
    {SDL_SCANCODE_F12, ext(134), ext(136), ext(138), ext(140)},
};

// The keypad's digit keys with NumLock off, as the grey keys they double.
struct KeypadKey {
  SDL_Scancode scancode;
  char digit;
  SDL_Scancode greyKey;
};

constexpr KeypadKey kKeypad[] = {
    {SDL_SCANCODE_KP_0, '0', SDL_SCANCODE_INSERT}, {SDL_SCANCODE_KP_1, '1', SDL_SCANCODE_END},
    {SDL_SCANCODE_KP_2, '2', SDL_SCANCODE_DOWN},   {SDL_SCANCODE_KP_3, '3', SDL_SCANCODE_PAGEDOWN},
    {SDL_SCANCODE_KP_4, '4', SDL_SCANCODE_LEFT},   {SDL_SCANCODE_KP_5, '5', SDL_SCANCODE_UNKNOWN},
    {SDL_SCANCODE_KP_6, '6', SDL_SCANCODE_RIGHT},  {SDL_SCANCODE_KP_7, '7', SDL_SCANCODE_HOME},
    {SDL_SCANCODE_KP_8, '8', SDL_SCANCODE_UP},     {SDL_SCANCODE_KP_9, '9', SDL_SCANCODE_PAGEUP},
    {SDL_SCANCODE_KP_PERIOD, '.', SDL_SCANCODE_DELETE},
};

Code namedKeyCode(SDL_Scancode scancode, Held held) {
  for (const NamedKey& k : kNamedKeys) {
    if (k.scancode != scancode) continue;
    switch (held) {
      case Held::none: return k.plain;
      case Held::shift: return k.shift;
      case Held::ctrl: return k.ctrl;
      case Held::alt: return k.alt;
    }
  }
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F10) {
    const int n = scancode - SDL_SCANCODE_F1;
    constexpr int kFirst[] = {59, 84, 94, 104};  // none, Shift, Ctrl, Alt
    return ext(kFirst[static_cast<int>(held)] + n);
  }
  return 0;
}

// Scan codes of the letter keys, a to z, on the PC keyboard.
constexpr std::array<int, 26> kLetterScanCodes = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                                  49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

// Ctrl and Alt with a character key of the layout.
Code characterKeyCode(SDL_Keycode symbol, Held held) {
  if (held != Held::ctrl && held != Held::alt) return 0;  // typed as text
  const bool alt = held == Held::alt;
  if (symbol >= 'a' && symbol <= 'z') return alt ? ext(kLetterScanCodes[symbol - 'a']) : symbol - 'a' + 1;
  if (symbol >= '1' && symbol <= '9' && alt) return ext(120 + (symbol - '1'));
  switch (symbol) {
    case '0': return alt ? ext(129) : 0;
    case '2': return alt ? ext(121) : ext(3);  // Ctrl+2 is the NUL key
    case '6': return alt ? ext(125) : 30;
    case '-': return alt ? ext(130) : 31;
    case '=': return alt ? ext(131) : 0;
    case '[': return alt ? ext(26) : 27;
    case ']': return alt ? ext(27) : 29;
    case '\\': return alt ? ext(43) : 28;
    case ';': return alt ? ext(39) : 0;
    case '\'': return alt ? ext(40) : 0;
    case '`': return alt ? ext(41) : 0;
    case ',': return alt ? ext(51) : 0;
    case '.': return alt ? ext(52) : 0;
    case '/': return alt ? ext(53) : 0;
    case ' ': return ' ';
    default: return 0;
  }
}

Code keypadCode(SDL_Scancode scancode, Uint16 mod, Held held) {
  switch (scancode) {
    case SDL_SCANCODE_KP_DIVIDE: return '/';
    case SDL_SCANCODE_KP_MULTIPLY: return '*';
    case SDL_SCANCODE_KP_MINUS: return '-';
    case SDL_SCANCODE_KP_PLUS: return '+';
    default: break;
  }
  for (const KeypadKey& k : kKeypad) {
    if (k.scancode != scancode) continue;
    if (mod & KMOD_NUM) return held == Held::alt ? 0 : k.digit;
    return k.greyKey == SDL_SCANCODE_UNKNOWN ? 0 : namedKeyCode(k.greyKey, held);
  }
  return 0;
}

bool isKeypad(SDL_Scancode scancode) {
  return scancode >= SDL_SCANCODE_KP_DIVIDE && scancode <= SDL_SCANCODE_KP_PERIOD && scancode != SDL_SCANCODE_KP_ENTER;
}

// The next code point of `text` from `at`, moving `at` past it; -1 for a
// malformed sequence (one byte skipped).
long nextCodePoint(std::string_view text, std::size_t& at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
  if (length == 0 || at + length > text.size()) {
    ++at;
    return -1;
  }
  long value = length == 1 ? lead : lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) {
      ++at;
      return -1;
    }
    value = (value << 6) | (byte(at + i) & 0x3F);
  }
  at += length;
  return value;
}

}  // namespace

std::string biosKeyOf(const SDL_Keysym& key) {
  const Held held = heldOf(key.mod);
  if (isKeypad(key.scancode)) return keyOf(keypadCode(key.scancode, key.mod, held));
  if (const Code code = namedKeyCode(key.scancode, held)) return keyOf(code);
  return keyOf(characterKeyCode(key.sym, held));
}

std::vector<std::string> keysOfText(std::string_view utf8) {
  std::vector<std::string> keys;
  for (std::size_t at = 0; at < utf8.size();) {
    const long character = nextCodePoint(utf8, at);
    const int code = character < 0 ? -1 : codePage437CodeOrLookAlikeOf(static_cast<char32_t>(character));
    if (code >= 0) keys.emplace_back(1, static_cast<char>(code));
  }
  return keys;
}

bool isFullscreenToggle(const SDL_Keysym& key) {
  return (key.scancode == SDL_SCANCODE_RETURN || key.scancode == SDL_SCANCODE_KP_ENTER) && heldOf(key.mod) == Held::alt;
}

bool isPrintScreen(const SDL_Keysym& key) { return key.scancode == SDL_SCANCODE_PRINTSCREEN; }

}  // namespace tuvonel::window
