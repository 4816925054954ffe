/*
 * Wraps text in an OSC 52 sequence; base64 keeps control bytes in the text from ending the
 * sequence early.
 */
#include "backends/terminal/clipboard_sequence.h"

#include <cstdint>

#include "backends/terminal/graphics/kitty_encoder.h"

namespace tuvonel::terminal {

std::string base64Of(std::string_view bytes) {
  return graphics::base64(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

std::string clipboardSequence(std::string_view text) { return "\x1b]52;c;" + base64Of(text) + "\x07"; }

}  // namespace tuvonel::terminal
