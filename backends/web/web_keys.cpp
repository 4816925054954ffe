#include "backends/web/web_keys.h"

#include "backends/terminal/bios_keys.h"
#include "console/code_page_437.h"

namespace tuvonel::web {
namespace {

using terminal::Modifier;
using terminal::NamedKey;

struct CodeName {
  std::string_view code;
  NamedKey key;
};

// The named keys by their place (the page passes the keypad's keys with
// NumLock off under the grey keys' codes).
constexpr CodeName kNamedKeys[] = {
    {"ArrowUp", NamedKey::up},       {"ArrowDown", NamedKey::down},   {"ArrowLeft", NamedKey::left},
    {"ArrowRight", NamedKey::right}, {"Home", NamedKey::home},        {"End", NamedKey::end},
    {"PageUp", NamedKey::pageUp},    {"PageDown", NamedKey::pageDown}, {"Insert", NamedKey::insert},
    {"Delete", NamedKey::del},       {"F1", NamedKey::f1},            {"F2", NamedKey::f2},
    {"F3", NamedKey::f3},            {"F4", NamedKey::f4},            {"F5", NamedKey::f5},
    {"F6", NamedKey::f6},            {"F7", NamedKey::f7},            {"F8", NamedKey::f8},
    {"F9", NamedKey::f9},            {"F10", NamedKey::f10},          {"F11", NamedKey::f11},
    {"F12", NamedKey::f12},
};

Modifier modifierOf(const KeyPress& press) {
  if (press.alt) return Modifier::alt;
  if (press.ctrl) return Modifier::ctrl;
  if (press.shift) return Modifier::shift;
  return Modifier::none;
}

// Keys that type a control code of their own: Return, Esc, Backspace, Tab.
std::string controlKeyOf(std::string_view code, Modifier held) {
  auto plain = [](char c) { return std::string(1, c); };
  if (code == "Enter" || code == "NumpadEnter") {
    if (held == Modifier::alt) return terminal::altKeyOf('\r');
    return plain(held == Modifier::ctrl ? '\n' : '\r');
  }
  if (code == "Escape") return plain(27);
  if (code == "Backspace") {
    if (held == Modifier::alt) return terminal::altKeyOf('\b');
    return plain(held == Modifier::ctrl ? 127 : 8);
  }
  if (code == "Tab") {
    if (held == Modifier::none) return plain('\t');
    return terminal::biosKey(NamedKey::backTab, held);
  }
  return {};
}

}  // namespace

std::string biosKeyOf(const KeyPress& press) {
  const Modifier held = modifierOf(press);
  for (const CodeName& named : kNamedKeys)
    if (named.code == press.code) return terminal::biosKey(named.key, held);
  if (std::string control = controlKeyOf(press.code, held); !control.empty()) return control;
  if (press.character == 0) return {};
  if (held == Modifier::alt) return press.character < 128 ? terminal::altKeyOf(static_cast<std::uint8_t>(press.character)) : "";
  if (held == Modifier::ctrl) {
    const char32_t c = press.character | 0x20;  // Ctrl with a letter: its place in the alphabet
    return c >= 'a' && c <= 'z' ? std::string(1, static_cast<char>(c - 'a' + 1)) : "";
  }
  const int code = codePage437CodeOrLookAlikeOf(press.character);
  return code > 0 ? std::string(1, static_cast<char>(code)) : "";
}

}  // namespace tuvonel::web
