/*
 * Turns a browser key press into the BIOS layer's string for it. Named keys are matched by place
 * first; any other key goes by its character, through the Alt or Ctrl lookup or as one code page
 * 437 byte. An empty string means no key.
 */
#include "backends/web/web_keys.h"

#include "backends/keys/bios_keys.h"
#include "console/machine/code_page_437.h"

namespace tuvonel::web {
namespace {

using keys::Modifier;
using keys::PcKey;

struct CodeName {
  std::string_view code;
  PcKey key;
};

// The named keys by their place (the page passes the keypad's keys with
// NumLock off under the grey keys' codes).
// clang-format off
constexpr CodeName kNamedKeys[] = {
    {"ArrowUp", PcKey::up},         {"ArrowDown", PcKey::down},       {"ArrowLeft", PcKey::left},
    {"ArrowRight", PcKey::right},   {"Home", PcKey::home},            {"End", PcKey::end},
    {"PageUp", PcKey::pageUp},      {"PageDown", PcKey::pageDown},    {"Insert", PcKey::insert},
    {"Delete", PcKey::del},         {"F1", PcKey::f1},                {"F2", PcKey::f2},
    {"F3", PcKey::f3},              {"F4", PcKey::f4},                {"F5", PcKey::f5},
    {"F6", PcKey::f6},              {"F7", PcKey::f7},                {"F8", PcKey::f8},
    {"F9", PcKey::f9},              {"F10", PcKey::f10},              {"F11", PcKey::f11},
    {"F12", PcKey::f12},            {"Enter", PcKey::enter},          {"NumpadEnter", PcKey::keypadEnter},
    {"Escape", PcKey::escape},      {"Backspace", PcKey::backspace},  {"Tab", PcKey::tab},
};
// clang-format on

Modifier modifierOf(const KeyPress& press) {
  // One modifier counts, Alt before Ctrl before Shift: Ctrl+Shift+F1 is looked up as Ctrl+F1.
  if (press.alt) return Modifier::alt;
  if (press.ctrl) return Modifier::ctrl;
  if (press.shift) return Modifier::shift;
  return Modifier::none;
}

}  // namespace

std::string biosKeyOf(const KeyPress& press) {
  const Modifier held = modifierOf(press);
  // Comes before the character checks: a key such as ArrowUp has character 0 and would end as an
  // empty string there.
  for (const CodeName& named : kNamedKeys)
    if (named.code == press.code) return keys::biosKey(named.key, held);
  // Only ASCII reaches the casts to char below: Ctrl with é gives nothing, while é alone goes on
  // to the code page.
  if (press.character == 0 || press.character >= 128) {
    if (held == Modifier::alt || held == Modifier::ctrl) return {};
  } else {
    if (held == Modifier::alt) return keys::altKeyOf(static_cast<char>(press.character));
    if (held == Modifier::ctrl) return keys::ctrlKeyOf(static_cast<char>(press.character));
  }
  if (press.character == 0) return {};
  const int code = codePage437CodeOrLookAlikeOf(press.character);
  // One byte, so é comes back as code 130.
  return code > 0 ? std::string(1, static_cast<char>(code)) : "";
}

}  // namespace tuvonel::web
