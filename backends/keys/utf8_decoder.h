#pragma once
// UTF-8 read a byte at a time, as typed text reaches a display: a terminal's
// bytes and a window's text events both go through it. Malformed input is
// dropped without a character: a byte that cannot start a sequence (a stray
// continuation, C0, C1, F5 and above), and an open sequence that a byte other
// than a continuation breaks (that byte then counts on its own).
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tuvonel::keys {

class Utf8Decoder {
 public:
  // The character `byte` completes, if any.
  std::optional<char32_t> feed(std::uint8_t byte);
  // A sequence is begun and waits for its continuation bytes.
  bool open() const { return left_ > 0; }
  // Whatever was begun is dropped.
  void reset() { left_ = 0; }

 private:
  char32_t codePoint_ = 0;
  int left_ = 0;  // continuation bytes still to come
};

// Every whole character of `text`, the malformed parts dropped as above; a
// sequence cut off at the end is dropped too.
std::vector<char32_t> decodeUtf8(std::string_view text);

}  // namespace tuvonel::keys
