/*
 * Turns encoder output back into pixels and key maps that tests can compare with what was sent. A
 * sixel stream is read in one pass that keeps a current colour register and a pen position, and
 * paints into an array sized by the raster attributes. A kitty stream is cut into commands whose
 * payloads stay in base64; the caller joins the payloads of a chunked image before decoding and
 * inflating them.
 */
#include "image_decoding.h"

#include <zlib.h>

namespace tuvonel::terminal::graphics::testing {
namespace {

// Reads a decimal number at `at`, moving past it.
int numberAt(std::string_view s, std::size_t& at) {
  // With no digit at `at` this yields 0 and does not move, so an omitted parameter reads as 0.
  int n = 0;
  while (at < s.size() && s[at] >= '0' && s[at] <= '9') n = n * 10 + (s[at++] - '0');
  return n;
}

// Adding 50 rounds to the nearest level: 50 percent gives 12800 / 100 = 128, not 127.
std::uint8_t fromPercent(int percent) { return static_cast<std::uint8_t>((percent * 255 + 50) / 100); }

}  // namespace

std::optional<DecodedSixel> decodeSixel(std::string_view bytes) {
  const std::size_t start = bytes.find("\x1bP");
  if (start == std::string_view::npos) return std::nullopt;
  std::size_t at = bytes.find('q', start);
  const std::size_t end = bytes.find("\x1b\\", start);
  if (at == std::string_view::npos || end == std::string_view::npos || at > end) return std::nullopt;
  ++at;
  DecodedSixel image;
  std::map<int, Rgb> colours;
  int colour = 0, x = 0, y = 0;
  auto paint = [&](char sixel, int count) {
    // The code less 63 holds six pixels, lowest bit on top: '~' (126) gives 63, all six rows; '?'
    // gives 0 and only moves x on.
    const int bits = sixel - 63;
    for (int i = 0; i < count; ++i, ++x)
      for (int k = 0; k < 6; ++k) {
        if (!(bits & (1 << k))) continue;
        // Keeps the index in range; until the raster attributes are read both sizes are 0, so any
        // pixel counts as beyond.
        if (x >= image.width || y + k >= image.height) {
          ++image.paintedBeyond;
          continue;
        }
        image.pixels[static_cast<std::size_t>((y + k) * image.width + x)] = colours[colour];
      }
  };
  while (at < end) {
    const char c = bytes[at];
    if (c == '"') {
      ++at;
      numberAt(bytes, at);  // pixel aspect: Pan
      ++at;
      numberAt(bytes, at);  // and Pad
      ++at;
      image.width = numberAt(bytes, at);
      ++at;
      image.height = numberAt(bytes, at);
      image.pixels.assign(static_cast<std::size_t>(image.width * image.height), std::nullopt);
    } else if (c == '#') {
      ++at;
      colour = numberAt(bytes, at);
      // A number alone selects a register; with parameters it is also defined, and stays selected.
      if (at < end && bytes[at] == ';') {
        ++at;
        if (numberAt(bytes, at) != 2) return std::nullopt;  // RGB only
        ++at;
        const int r = numberAt(bytes, at);
        ++at;
        const int g = numberAt(bytes, at);
        ++at;
        const int b = numberAt(bytes, at);
        colours[colour] = Rgb{fromPercent(r), fromPercent(g), fromPercent(b)};
        image.registers = static_cast<int>(colours.size());
      }
    } else if (c == '!') {
      ++at;
      const int count = numberAt(bytes, at);
      paint(bytes[at++], count);
    } else if (c == '$') {
      // Back to the left edge of the same six rows, so another colour can fill in its own pixels
      // there.
      x = 0;
      ++at;
    } else if (c == '-') {
      x = 0;
      y += 6;
      ++at;
    } else if (c >= 63 && c <= 126) {
      paint(c, 1);
      ++at;
    } else {
      return std::nullopt;
    }
  }
  return image;
}

std::vector<KittyCommand> kittyCommands(std::string_view bytes) {
  std::vector<KittyCommand> commands;
  for (std::size_t at = bytes.find("\x1b_G"); at != std::string_view::npos; at = bytes.find("\x1b_G", at + 1)) {
    const std::size_t end = bytes.find("\x1b\\", at);
    if (end == std::string_view::npos) break;
    const std::string_view body = bytes.substr(at + 3, end - at - 3);
    const std::size_t semicolon = body.find(';');
    KittyCommand command;
    // Without a semicolon, npos makes the whole body control data and the payload stays empty.
    const std::string_view control = body.substr(0, semicolon);
    for (std::size_t i = 0; i < control.size();) {
      std::size_t comma = control.find(',', i);
      if (comma == std::string_view::npos) comma = control.size();
      const std::string_view pair = control.substr(i, comma - i);
      const std::size_t eq = pair.find('=');
      command.keys[std::string(pair.substr(0, eq))] =
          eq == std::string_view::npos ? "" : std::string(pair.substr(eq + 1));
      i = comma + 1;
    }
    if (semicolon != std::string_view::npos) command.payload = std::string(body.substr(semicolon + 1));
    commands.push_back(std::move(command));
  }
  return commands;
}

std::vector<std::uint8_t> fromBase64(std::string_view text) {
  auto value = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
  };
  std::vector<std::uint8_t> out;
  std::uint32_t buffer = 0;
  int bits = 0;
  for (char c : text) {
    const int v = value(c);
    if (v < 0) continue;  // padding
    // At most 12 bits are pending, so those shifted out of the top were already written. "TQ=="
    // gives 19 << 6 | 16 = 1232, and 1232 >> 4 = 77, 'M'; the last 4 bits are dropped.
    buffer = buffer << 6 | static_cast<std::uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<std::uint8_t>(buffer >> bits & 0xFF));
    }
  }
  return out;
}

std::optional<std::vector<std::uint8_t>> inflated(const std::vector<std::uint8_t>& packed, std::size_t size) {
  std::vector<std::uint8_t> out(size);
  // In: the room available; out: the bytes written. Data that inflates to more than `size` fails,
  // while shorter data shrinks the result.
  uLongf outSize = static_cast<uLongf>(size);
  if (uncompress(out.data(), &outSize, packed.data(), static_cast<uLong>(packed.size())) != Z_OK) return std::nullopt;
  out.resize(outSize);
  return out;
}

}  // namespace tuvonel::terminal::graphics::testing
