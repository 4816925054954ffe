#pragma once
// Bytes from the terminal to BIOS keys: ordinary keys as their character,
// extended keys as byte 0 and the scan code. A byte-at-a-time state machine
// driven by one transition table; what the sequences mean comes from the
// key tables. Sequences it does not know are swallowed whole; mouse reports
// are kept apart from the keys.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "backends/keys/utf8_decoder.h"

namespace tuvonel::terminal {

// A mouse report (xterm's SGR form, CSI < b ; column ; row M or m), in the
// terminal's own cells.
struct MouseReport {
  enum class Kind : std::uint8_t { press, release, move, wheel };
  enum class Button : std::uint8_t { left, middle, right, none };
  Kind kind = Kind::press;
  Button button = Button::none;
  int wheelSteps = 0;       // +1 toward the user (down), -1 away
  int column = 0, row = 0;  // 1-based
  friend bool operator==(const MouseReport&, const MouseReport&) = default;
};

class KeyDecoder {
 public:
  // `utf8`: bytes above 127 are UTF-8; otherwise each is one Latin-1 character.
  explicit KeyDecoder(bool utf8 = true) : utf8_(utf8) {}

  void feed(std::string_view bytes, std::vector<std::string>& keys);

  // The bytes so far may begin a longer sequence: the caller waits a short
  // while for more before calling timeOut.
  bool pending() const { return state_ != State::ground; }
  // No more came: a lone Esc is the Esc key, a cut-off sequence is dropped.
  // While replies are awaited nothing is cut off: a reply may come slowly.
  void timeOut(std::vector<std::string>& keys);
  // The mouse reports read so far, in order; taking them empties the list.
  std::vector<MouseReport> takeMouseReports() { return std::exchange(mouse_, {}); }

  // The terminal was asked questions (the graphics probe) and its replies
  // may come late and slowly: until the device attributes reply, which
  // terminals send last, or `stopAwaitingReplies`, an ESC waits for the byte
  // after it however long that takes.
  void awaitReplies() { awaitingReplies_ = true; }
  void stopAwaitingReplies() { awaitingReplies_ = false; }
  bool awaitingReplies() const { return awaitingReplies_; }

  // clang-format off
  enum class State : std::uint8_t {
    ground, escape, metaEscape, csiEntry, csiParam, csiLinux, ss3, mouse, apcString, apcEscape, utf8
  };
  // clang-format on
  // clang-format off
  enum class Action : std::uint8_t {
    none, plain, highByte, utf8More, altKey, escapeThenAgain, abandon, abandonAgain, startCsi, startMetaCsi,
    startSs3, startMetaSs3, privateMark, param, intermediate, dollar, csiFinal, linuxFinal, ss3Param, ss3Final,
    mouseByte, sgrMouseMark, apcAbandon
  };
  // clang-format on

 private:
  void step(std::uint8_t byte, std::vector<std::string>& keys);
  // May change `next`; true when the byte is to be read again in the new state.
  bool act(Action action, std::uint8_t byte, State& next, std::vector<std::string>& keys);
  void dispatchCsi(char final, std::vector<std::string>& keys);
  void dispatchSs3(char final, std::vector<std::string>& keys);
  void dispatchMouse(char final);
  void resetSequence(bool alt);

  bool utf8_;
  bool awaitingReplies_ = false;
  State state_ = State::ground;
  // The sequence being read.
  bool alt_ = false;         // came after an extra ESC (Alt held)
  bool private_ = false;     // a private marker or an intermediate: no key of ours
  std::vector<int> params_;  // -1 for a parameter left out
  int mouseBytes_ = 0;
  bool sgrMouse_ = false;  // "CSI <" and nothing else private since
  std::vector<MouseReport> mouse_;
  keys::Utf8Decoder utf8Decoder_;
};

}  // namespace tuvonel::terminal
