/*
 * Turns SDL key presses into the strings the program receives as BIOS keys. biosKeyOf settles on
 * one modifier, then tries the keypad, the named keys and the layout's character keys in that
 * order, with an empty string for no key. Text arrives separately through keysOfText, so an
 * ordinary letter without Ctrl or Alt is left to it. The window's own shortcuts use the same
 * modifier rule, so Alt+Enter still counts with Shift held.
 */
#include "backends/window/sdl_keys.h"

#include "backends/keys/bios_keys.h"
#include "backends/keys/utf8_decoder.h"
#include "console/machine/code_page_437.h"

namespace tuvonel::window {
namespace {

using keys::Modifier;
using keys::PcKey;

// As the BIOS weighs them: Alt over Ctrl over Shift. AltGr (the mode key)
// types characters and counts as no modifier.
Modifier heldOf(Uint16 mod) {
  // The mode key hides only Alt: Ctrl or Shift held with it still counts.
  if ((mod & KMOD_ALT) && !(mod & KMOD_MODE)) return Modifier::alt;
  if (mod & KMOD_CTRL) return Modifier::ctrl;
  if (mod & KMOD_SHIFT) return Modifier::shift;
  return Modifier::none;
}

struct NamedKey {
  SDL_Scancode scancode;
  PcKey key;
};

constexpr NamedKey kNamedKeys[] = {
    {SDL_SCANCODE_RETURN, PcKey::enter},      {SDL_SCANCODE_KP_ENTER, PcKey::keypadEnter},
    {SDL_SCANCODE_ESCAPE, PcKey::escape},     {SDL_SCANCODE_BACKSPACE, PcKey::backspace},
    {SDL_SCANCODE_TAB, PcKey::tab},           {SDL_SCANCODE_UP, PcKey::up},
    {SDL_SCANCODE_DOWN, PcKey::down},         {SDL_SCANCODE_LEFT, PcKey::left},
    {SDL_SCANCODE_RIGHT, PcKey::right},       {SDL_SCANCODE_HOME, PcKey::home},
    {SDL_SCANCODE_END, PcKey::end},           {SDL_SCANCODE_PAGEUP, PcKey::pageUp},
    {SDL_SCANCODE_PAGEDOWN, PcKey::pageDown}, {SDL_SCANCODE_INSERT, PcKey::insert},
    {SDL_SCANCODE_DELETE, PcKey::del},        {SDL_SCANCODE_F11, PcKey::f11},
    {SDL_SCANCODE_F12, PcKey::f12},
};

// The keypad's digit keys with NumLock off, as the grey keys they double;
// keypad 5 has none.
struct KeypadKey {
  SDL_Scancode scancode;
  char digit;
  SDL_Scancode greyKey;
};

constexpr KeypadKey kKeypad[] = {
    {SDL_SCANCODE_KP_0, '0', SDL_SCANCODE_INSERT},      {SDL_SCANCODE_KP_1, '1', SDL_SCANCODE_END},
    {SDL_SCANCODE_KP_2, '2', SDL_SCANCODE_DOWN},        {SDL_SCANCODE_KP_3, '3', SDL_SCANCODE_PAGEDOWN},
    {SDL_SCANCODE_KP_4, '4', SDL_SCANCODE_LEFT},        {SDL_SCANCODE_KP_5, '5', SDL_SCANCODE_UNKNOWN},
    {SDL_SCANCODE_KP_6, '6', SDL_SCANCODE_RIGHT},       {SDL_SCANCODE_KP_7, '7', SDL_SCANCODE_HOME},
    {SDL_SCANCODE_KP_8, '8', SDL_SCANCODE_UP},          {SDL_SCANCODE_KP_9, '9', SDL_SCANCODE_PAGEUP},
    {SDL_SCANCODE_KP_PERIOD, '.', SDL_SCANCODE_DELETE},
};

std::string namedKey(SDL_Scancode scancode, Modifier held) {
  for (const NamedKey& k : kNamedKeys)
    if (k.scancode == scancode) return keys::biosKey(k.key, held);
  // SDL numbers F1 to F10 consecutively, so F3 passes 2. F11 and F12 lie in the table above.
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F10)
    return keys::biosKey(keys::functionKey(scancode - SDL_SCANCODE_F1), held);
  return {};
}

// Ctrl and Alt with a character key of the layout; without them it types text.
std::string characterKey(SDL_Keycode symbol, Modifier held) {
  if (symbol == ' ' && (held == Modifier::ctrl || held == Modifier::alt)) return " ";
  // SDL's codes for keys without a character are far above 0x7F, and a layout's é is 0xE9. Both
  // must stop here, before the cast to char would cut them to some other key.
  if (symbol <= 0 || symbol > 0x7F) return {};
  if (held == Modifier::ctrl) return keys::ctrlKeyOf(static_cast<char>(symbol));
  if (held == Modifier::alt) return keys::altKeyOf(static_cast<char>(symbol));
  return {};
}

std::string keypadKey(SDL_Scancode scancode, Uint16 mod, Modifier held) {
  switch (scancode) {
    // These ignore NumLock and modifiers. A non-empty result makes the window drop the press's
    // text event, so the sign is not typed twice.
    case SDL_SCANCODE_KP_DIVIDE: return "/";
    case SDL_SCANCODE_KP_MULTIPLY: return "*";
    case SDL_SCANCODE_KP_MINUS: return "-";
    case SDL_SCANCODE_KP_PLUS: return "+";
    default: break;
  }
  for (const KeypadKey& k : kKeypad) {
    if (k.scancode != scancode) continue;
    // With NumLock on, Alt and a digit give no key. With it off, keypad 7 goes through namedKey as
    // Home and keeps its modifier.
    if (mod & KMOD_NUM) return held == Modifier::alt ? std::string() : std::string(1, k.digit);
    return k.greyKey == SDL_SCANCODE_UNKNOWN ? std::string() : namedKey(k.greyKey, held);
  }
  return {};
}

bool isKeypad(SDL_Scancode scancode) {
  // Keypad Enter lies inside this range but belongs to the named keys; keypadKey would return
  // nothing for it.
  return scancode >= SDL_SCANCODE_KP_DIVIDE && scancode <= SDL_SCANCODE_KP_PERIOD && scancode != SDL_SCANCODE_KP_ENTER;
}

}  // namespace

std::string biosKeyOf(const SDL_Keysym& key) {
  const Modifier held = heldOf(key.mod);
  if (isKeypad(key.scancode)) return keypadKey(key.scancode, key.mod, held);
  if (std::string named = namedKey(key.scancode, held); !named.empty()) return named;
  return characterKey(key.sym, held);
}

std::vector<std::string> keysOfText(std::string_view utf8) {
  std::vector<std::string> keys;
  for (const char32_t character : keys::decodeUtf8(utf8)) {
    const int code = codePage437CodeOrLookAlikeOf(character);
    // The two UTF-8 bytes of é become the single byte 130.
    if (code >= 0) keys.emplace_back(1, static_cast<char>(code));
  }
  return keys;
}

bool isFullscreenToggle(const SDL_Keysym& key) {
  return (key.scancode == SDL_SCANCODE_RETURN || key.scancode == SDL_SCANCODE_KP_ENTER) &&
         heldOf(key.mod) == Modifier::alt;
}

bool isPrintScreen(const SDL_Keysym& key) {
  // PrintScreen counts with any modifier, but Ctrl+F5 does not while Alt is held too, as Alt
  // outranks Ctrl.
  return key.scancode == SDL_SCANCODE_PRINTSCREEN ||
         (key.scancode == SDL_SCANCODE_F5 && heldOf(key.mod) == Modifier::ctrl);
}

}  // namespace tuvonel::window
