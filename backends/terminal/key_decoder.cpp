#include "backends/terminal/key_decoder.h"

#include <array>

#include "backends/keys/bios_keys.h"
#include "console/machine/code_page_437.h"

namespace tuvonel::terminal {
namespace {

using State = KeyDecoder::State;
using Action = KeyDecoder::Action;
constexpr std::size_t kMaxParameters = 16;
using keys::altKeyOf;
using keys::biosKey;
using keys::ctrlKeyOf;
using keys::functionKey;
using keys::Modifier;
using keys::PcKey;
using keys::strongerOf;

// xterm's modifier parameter: 1 + Shift 1, Alt 2, Ctrl 4, Meta 8.
Modifier modifierFromXterm(int parameter) {
  const int bits = parameter > 1 ? parameter - 1 : 0;
  if (bits & (2 | 8)) return Modifier::alt;
  if (bits & 4) return Modifier::ctrl;
  if (bits & 1) return Modifier::shift;
  return Modifier::none;
}

// For each state, the first row whose byte range holds the byte says what
// to do and where to go next.
struct Transition {
  State state;
  std::uint8_t first, last;
  Action action;
  State next;
};

constexpr Transition kTransitions[] = {
    {State::ground, 0x1B, 0x1B, Action::none, State::escape},
    {State::ground, 0x00, 0x7F, Action::plain, State::ground},
    {State::ground, 0x80, 0xFF, Action::highByte, State::ground},

    // After ESC: a sequence, a second ESC (Alt with a sequence, or two Escs),
    // or Alt with a character.
    {State::escape, '[', '[', Action::startCsi, State::csiEntry},
    {State::escape, 'O', 'O', Action::startSs3, State::ss3},
    {State::escape, '_', '_', Action::none, State::apcString},
    {State::escape, 0x1B, 0x1B, Action::none, State::metaEscape},
    {State::escape, 0x00, 0x7F, Action::altKey, State::ground},
    {State::escape, 0x80, 0xFF, Action::escapeThenAgain, State::ground},

    {State::metaEscape, '[', '[', Action::startMetaCsi, State::csiEntry},
    {State::metaEscape, 'O', 'O', Action::startMetaSs3, State::ss3},
    {State::metaEscape, 0x00, 0xFF, Action::escapeThenAgain, State::escape},

    // CSI: parameters, intermediates, a final byte. The Linux console's
    // function keys put a second '[' first; an X10 mouse report is three
    // raw bytes after "CSI M".
    {State::csiEntry, '[', '[', Action::none, State::csiLinux},
    {State::csiEntry, 'M', 'M', Action::none, State::mouse},
    {State::csiEntry, '0', ';', Action::param, State::csiParam},
    {State::csiEntry, '<', '<', Action::sgrMouseMark, State::csiParam},
    {State::csiEntry, '<', '?', Action::privateMark, State::csiParam},
    {State::csiEntry, '$', '$', Action::dollar, State::ground},
    {State::csiEntry, 0x20, 0x2F, Action::intermediate, State::csiParam},
    {State::csiEntry, 0x40, 0x7E, Action::csiFinal, State::ground},
    {State::csiEntry, 0x1B, 0x1B, Action::abandon, State::escape},
    {State::csiEntry, 0x18, 0x18, Action::abandon, State::ground},  // CAN and SUB cancel
    {State::csiEntry, 0x1A, 0x1A, Action::abandon, State::ground},
    {State::csiEntry, 0x00, 0xFF, Action::abandonAgain, State::ground},

    {State::csiParam, '0', ';', Action::param, State::csiParam},
    {State::csiParam, '<', '?', Action::privateMark, State::csiParam},
    {State::csiParam, '$', '$', Action::dollar, State::ground},  // rxvt's Shift; else an intermediate
    {State::csiParam, 0x20, 0x2F, Action::intermediate, State::csiParam},
    {State::csiParam, 0x40, 0x7E, Action::csiFinal, State::ground},
    {State::csiParam, 0x1B, 0x1B, Action::abandon, State::escape},
    {State::csiParam, 0x18, 0x18, Action::abandon, State::ground},
    {State::csiParam, 0x1A, 0x1A, Action::abandon, State::ground},
    {State::csiParam, 0x00, 0xFF, Action::abandonAgain, State::ground},

    {State::csiLinux, 0x40, 0x7E, Action::linuxFinal, State::ground},
    {State::csiLinux, 0x1B, 0x1B, Action::abandon, State::escape},
    {State::csiLinux, 0x00, 0xFF, Action::abandonAgain, State::ground},

    {State::mouse, 0x00, 0xFF, Action::mouseByte, State::mouse},

    // SS3: an optional modifier digit, then the final byte.
    {State::ss3, '0', '9', Action::ss3Param, State::ss3},
    {State::ss3, ';', ';', Action::none, State::ss3},
    {State::ss3, 0x40, 0x7E, Action::ss3Final, State::ground},
    {State::ss3, 0x1B, 0x1B, Action::abandon, State::escape},
    {State::ss3, 0x00, 0xFF, Action::abandonAgain, State::ground},

    // An application program command (a graphics reply), up to ESC \. Any
    // other ESC ends it unfinished and starts a sequence of its own, so a
    // reply cut off cannot swallow the keys after it.
    {State::apcString, 0x1B, 0x1B, Action::none, State::apcEscape},
    {State::apcString, 0x00, 0xFF, Action::none, State::apcString},
    {State::apcEscape, '\\', '\\', Action::none, State::ground},
    {State::apcEscape, 0x00, 0xFF, Action::apcAbandon, State::escape},

    {State::utf8, 0x80, 0xBF, Action::utf8More, State::utf8},
    {State::utf8, 0x00, 0xFF, Action::abandonAgain, State::ground},
};

// What the final bytes and numbers of the sequences mean.
struct SequenceKey {
  char final;
  PcKey key;
  Modifier implied = Modifier::none;
};

// CSI letter: xterm, VT220 and tmux cursor and function keys; rxvt's Shift
// with an arrow is the lower-case letter.
// clang-format off
constexpr SequenceKey kCsiLetters[] = {
    {'A', PcKey::up},       {'B', PcKey::down},     {'C', PcKey::right},
    {'D', PcKey::left},     {'H', PcKey::home},     {'F', PcKey::end},
    {'P', PcKey::f1},       {'Q', PcKey::f2},       {'R', PcKey::f3},
    {'S', PcKey::f4},       {'Z', PcKey::backTab},  {'a', PcKey::up, Modifier::shift},
    {'b', PcKey::down, Modifier::shift}, {'c', PcKey::right, Modifier::shift},
    {'d', PcKey::left, Modifier::shift},
};
// clang-format on

// SS3 letter: application cursor keys, F1-F4, rxvt's Ctrl with an arrow.
// clang-format off
constexpr SequenceKey kSs3Letters[] = {
    {'A', PcKey::up},   {'B', PcKey::down},  {'C', PcKey::right}, {'D', PcKey::left},
    {'H', PcKey::home}, {'F', PcKey::end},   {'P', PcKey::f1},    {'Q', PcKey::f2},
    {'R', PcKey::f3},   {'S', PcKey::f4},    {'a', PcKey::up, Modifier::ctrl},
    {'b', PcKey::down, Modifier::ctrl}, {'c', PcKey::right, Modifier::ctrl},
    {'d', PcKey::left, Modifier::ctrl},
};
// clang-format on

// SS3 letter from the keypad in application mode: the character it types.
struct KeypadKey {
  char final, typed;
};
constexpr KeypadKey kKeypad[] = {{'M', '\r'}, {'X', '='}, {'j', '*'}, {'k', '+'}, {'l', ','}, {'m', '-'},
                                 {'n', '.'},  {'o', '/'}, {'p', '0'}, {'q', '1'}, {'r', '2'}, {'s', '3'},
                                 {'t', '4'},  {'u', '5'}, {'v', '6'}, {'w', '7'}, {'x', '8'}, {'y', '9'}};

// CSI number ~ (VT220, xterm, rxvt, the Linux console, screen). 25-34 are
// F13-F20, which those terminals send for Shift with F3-F10.
struct TildeKey {
  int number;
  PcKey key;
  Modifier implied = Modifier::none;
};
// clang-format off
constexpr TildeKey kTildeKeys[] = {
    {1, PcKey::home},    {2, PcKey::insert},  {3, PcKey::del},     {4, PcKey::end},
    {5, PcKey::pageUp},  {6, PcKey::pageDown}, {7, PcKey::home},   {8, PcKey::end},
    {11, PcKey::f1},     {12, PcKey::f2},     {13, PcKey::f3},     {14, PcKey::f4},
    {15, PcKey::f5},     {17, PcKey::f6},     {18, PcKey::f7},     {19, PcKey::f8},
    {20, PcKey::f9},     {21, PcKey::f10},    {23, PcKey::f11},    {24, PcKey::f12},
    {25, PcKey::f3, Modifier::shift},  {26, PcKey::f4, Modifier::shift},
    {28, PcKey::f5, Modifier::shift},  {29, PcKey::f6, Modifier::shift},
    {31, PcKey::f7, Modifier::shift},  {32, PcKey::f8, Modifier::shift},
    {33, PcKey::f9, Modifier::shift},  {34, PcKey::f10, Modifier::shift},
};
// clang-format on

// The keypad in the kitty keyboard protocol, by its own key numbers: the
// character it types, or the key it is with Num Lock off.
struct KittyKeypadKey {
  int number;
  char typed = 0;
  PcKey key = PcKey::up;
};
// clang-format off
constexpr KittyKeypadKey kKittyKeypad[] = {
    {57399, '0'}, {57400, '1'}, {57401, '2'}, {57402, '3'}, {57403, '4'},
    {57404, '5'}, {57405, '6'}, {57406, '7'}, {57407, '8'}, {57408, '9'},
    {57409, '.'}, {57410, '/'}, {57411, '*'}, {57412, '-'}, {57413, '+'},
    {57414, '\r'}, {57415, '='}, {57416, ','},
    {57417, 0, PcKey::left},   {57418, 0, PcKey::right},    {57419, 0, PcKey::up},
    {57420, 0, PcKey::down},   {57421, 0, PcKey::pageUp},   {57422, 0, PcKey::pageDown},
    {57423, 0, PcKey::home},   {57424, 0, PcKey::end},      {57425, 0, PcKey::insert},
    {57426, 0, PcKey::del},
};
// clang-format on

// rxvt marks modifiers in the final byte of "CSI number ~".
Modifier rxvtModifier(char final) {
  switch (final) {
    case '$': return Modifier::shift;
    case '^':
    case '@': return Modifier::ctrl;  // '@' is Ctrl with Shift
    default: return Modifier::none;
  }
}

void emit(std::vector<std::string>& keys, std::string key) {
  if (!key.empty()) keys.push_back(std::move(key));
}

// An ordinary byte: Return for LF too, Backspace for DEL, Ctrl-@ as the BIOS
// has it (Ctrl-2).
std::string plainKey(std::uint8_t byte) {
  if (byte == '\n') return "\r";
  if (byte == 0x7F) return "\b";
  if (byte == 0) return std::string{'\0', '\x03'};
  return std::string(1, static_cast<char>(byte));
}

std::string typedCharacter(char32_t c) {
  const int code = codePage437CodeOrLookAlikeOf(c);
  return code < 0 ? std::string() : std::string(1, static_cast<char>(code));
}

// CSI number ; modifiers u, the kitty keyboard protocol's form: Esc, and
// the keys that type a character when Ctrl or Alt is held, by their code;
// the keypad by numbers of its own. Lock keys' bits in the modifiers are
// not held keys. Any other number is a key the PC has not got.
std::string kittyKey(int number, Modifier held) {
  if (number == 27) return "\x1b";
  for (const KittyKeypadKey& k : kKittyKeypad)
    if (k.number == number) return k.typed ? std::string(1, k.typed) : biosKey(k.key, held);
  if (number < 8 || number > 127) return {};
  const char c = static_cast<char>(number);
  if (held == Modifier::alt) return altKeyOf(c);
  if (held == Modifier::ctrl) return ctrlKeyOf(c);
  if (c == '\t' && held == Modifier::shift) return biosKey(PcKey::backTab, Modifier::none);
  return plainKey(static_cast<std::uint8_t>(c));
}

}  // namespace

void KeyDecoder::feed(std::string_view bytes, std::vector<std::string>& keys) {
  for (char c : bytes) step(static_cast<std::uint8_t>(c), keys);
}

void KeyDecoder::step(std::uint8_t byte, std::vector<std::string>& keys) {
  for (const Transition& t : kTransitions) {
    if (t.state != state_ || byte < t.first || byte > t.last) continue;
    State next = t.next;
    const bool again = act(t.action, byte, next, keys);
    state_ = next;
    if (again) step(byte, keys);  // the byte was not part of the sequence: it starts anew
    return;
  }
}

bool KeyDecoder::act(Action action, std::uint8_t byte, State& next, std::vector<std::string>& keys) {
  switch (action) {
    case Action::none: break;
    case Action::plain: emit(keys, plainKey(byte)); break;
    case Action::highByte:
      if (!utf8_) {
        emit(keys, typedCharacter(byte));  // Latin-1
      } else {
        utf8Decoder_.reset();  // a sequence the table abandoned stays abandoned
        utf8Decoder_.feed(byte);
        if (utf8Decoder_.open()) next = State::utf8;
      }
      break;  // else a stray continuation or an invalid lead byte: dropped
    case Action::utf8More:
      if (const auto character = utf8Decoder_.feed(byte)) {
        emit(keys, typedCharacter(*character));
        next = State::ground;
      }
      break;
    case Action::altKey: emit(keys, altKeyOf(static_cast<char>(byte))); break;
    case Action::escapeThenAgain: emit(keys, "\x1b"); return true;
    case Action::abandon: break;
    case Action::abandonAgain: return true;
    case Action::startCsi:
    case Action::startSs3: resetSequence(false); break;
    case Action::startMetaCsi:
    case Action::startMetaSs3: resetSequence(true); break;
    case Action::sgrMouseMark:
      private_ = true;
      sgrMouse_ = true;
      break;
    case Action::privateMark:
    case Action::intermediate:
      private_ = true;
      sgrMouse_ = false;
      break;
    case Action::param:
      if (params_.empty()) params_.push_back(-1);
      if (byte == ';' || byte == ':') {
        // Terminals send at most a few parameters: one with more is no key,
        // read to its end in bounded memory.
        if (params_.size() >= kMaxParameters) {
          private_ = true;
          sgrMouse_ = false;
          break;
        }
        params_.push_back(-1);
      } else {
        int& p = params_.back();
        p = p < 0 ? byte - '0' : p > 9999 ? p : p * 10 + (byte - '0');
      }
      break;
    case Action::dollar:
      if (private_) {
        next = State::csiParam;  // an intermediate after all
      } else {
        dispatchCsi('$', keys);
      }
      break;
    case Action::csiFinal: dispatchCsi(static_cast<char>(byte), keys); break;
    case Action::linuxFinal:
      if (byte >= 'A' && byte <= 'E')
        emit(keys, biosKey(functionKey(byte - 'A'), alt_ ? Modifier::alt : Modifier::none));
      break;
    case Action::ss3Param: params_.assign(1, byte - '0'); break;
    case Action::ss3Final: dispatchSs3(static_cast<char>(byte), keys); break;
    case Action::mouseByte:
      if (++mouseBytes_ == 3) next = State::ground;
      break;
    case Action::apcAbandon: return true;
  }
  return false;
}

void KeyDecoder::resetSequence(bool alt) {
  alt_ = alt;
  private_ = false;
  sgrMouse_ = false;
  params_.clear();
  mouseBytes_ = 0;
}

void KeyDecoder::dispatchCsi(char final, std::vector<std::string>& keys) {
  if (private_) {  // replies and reports, never keys
    if (sgrMouse_)
      dispatchMouse(final);
    else if (final == 'c')
      awaitingReplies_ = false;  // the device attributes: the last reply
    return;
  }
  const int first = params_.empty() ? -1 : params_[0];
  const Modifier given = params_.size() >= 2 ? modifierFromXterm(params_[1]) : Modifier::none;
  const Modifier held = strongerOf(given, alt_ ? Modifier::alt : Modifier::none);

  if (final == 'u') return emit(keys, kittyKey(first, held));
  if (final == '~' || final == '$' || final == '^' || final == '@') {
    for (const TildeKey& t : kTildeKeys)
      if (t.number == first) emit(keys, biosKey(t.key, strongerOf(held, strongerOf(t.implied, rxvtModifier(final)))));
    return;
  }
  for (const SequenceKey& s : kCsiLetters)
    if (s.final == final) emit(keys, biosKey(s.key, strongerOf(held, s.implied)));
}

// The button number: bits 0-1 the button (3: none), 32 a move, 64 the
// wheel (64 away, 65 toward the user, 66 and 67 sideways); 4, 8 and 16 are
// Shift, Meta and Ctrl, 128 the extra buttons. Anything malformed is dropped.
void KeyDecoder::dispatchMouse(char final) {
  if ((final != 'M' && final != 'm') || params_.size() != 3) return;
  const int code = params_[0], column = params_[1], row = params_[2];
  if (code < 0 || column < 1 || row < 1 || (code & 128)) return;
  MouseReport report{.column = column, .row = row};
  if (code & 64) {
    if ((code & 3) > 1 || final == 'm') return;
    report.kind = MouseReport::Kind::wheel;
    report.wheelSteps = (code & 3) == 0 ? -1 : 1;
  } else {
    report.button = static_cast<MouseReport::Button>(code & 3);
    report.kind = (code & 32)    ? MouseReport::Kind::move
                  : final == 'm' ? MouseReport::Kind::release
                                 : MouseReport::Kind::press;
    if (report.button == MouseReport::Button::none && report.kind != MouseReport::Kind::move) return;
  }
  mouse_.push_back(report);
}

void KeyDecoder::dispatchSs3(char final, std::vector<std::string>& keys) {
  const Modifier given = params_.empty() ? Modifier::none : modifierFromXterm(params_[0]);
  const Modifier held = strongerOf(given, alt_ ? Modifier::alt : Modifier::none);
  for (const SequenceKey& s : kSs3Letters)
    if (s.final == final) return emit(keys, biosKey(s.key, strongerOf(held, s.implied)));
  for (const KeypadKey& k : kKeypad)
    if (k.final == final) return emit(keys, std::string(1, k.typed));
}

void KeyDecoder::timeOut(std::vector<std::string>& keys) {
  if (awaitingReplies_ && state_ != State::utf8) return;
  switch (state_) {
    case State::escape:
    case State::apcEscape: emit(keys, "\x1b"); break;
    case State::metaEscape:
      emit(keys, "\x1b");
      emit(keys, "\x1b");
      break;
    case State::csiEntry:
      if (!alt_) emit(keys, altKeyOf('['));  // ESC [ alone: Alt-[
      break;
    case State::ss3:
      if (!alt_ && params_.empty()) emit(keys, altKeyOf('o'));  // ESC O alone: Alt-O
      break;
    default: break;  // a cut-off sequence or character: dropped
  }
  state_ = State::ground;
}

}  // namespace tuvonel::terminal
