#include "backends/keys/utf8_decoder.h"

namespace tuvonel::keys {

std::optional<char32_t> Utf8Decoder::feed(std::uint8_t byte) {
  if (byte < 0x80) {
    left_ = 0;
    return byte;
  }
  if (byte <= 0xBF) {  // a continuation
    if (left_ == 0) return std::nullopt;
    codePoint_ = (codePoint_ << 6) | (byte & 0x3F);
    if (--left_ > 0) return std::nullopt;
    return codePoint_;
  }
  if (byte >= 0xC2 && byte <= 0xF4) {
    left_ = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : 1;
    codePoint_ = byte & (0x3F >> left_);
    return std::nullopt;
  }
  left_ = 0;  // C0 and C1 would only spell ASCII again; F5 and above lie past U+10FFFF
  return std::nullopt;
}

std::vector<char32_t> decodeUtf8(std::string_view text) {
  std::vector<char32_t> characters;
  Utf8Decoder decoder;
  for (const char byte : text)
    if (const auto character = decoder.feed(static_cast<std::uint8_t>(byte))) characters.push_back(*character);
  return characters;
}

}  // namespace tuvonel::keys
