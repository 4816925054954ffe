#pragma once
// Reads back what the picture encoders send, independently of them: sixel
// images into pixels (with which pixels were painted), kitty graphics
// commands into their keys and decompressed pixels.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/machine/palette.h"

namespace tuvonel::terminal::graphics::testing {

struct DecodedSixel {
  int width = 0, height = 0;               // from the raster attributes
  int registers = 0;                       // colour registers defined
  std::vector<std::optional<Rgb>> pixels;  // row-major over width x height; unset where never painted
  int paintedBeyond = 0;                   // painted pixels outside width x height
  const std::optional<Rgb>& at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// Sixel levels are percent: a channel may be off by one step.
inline bool closeTo(Rgb sent, Rgb decoded) {
  auto near = [](int a, int b) { return a - b <= 2 && b - a <= 2; };
  return near(sent.red, decoded.red) && near(sent.green, decoded.green) && near(sent.blue, decoded.blue);
}

// The first sixel image in `bytes`; nothing when there is none or it is malformed.
std::optional<DecodedSixel> decodeSixel(std::string_view bytes);

struct KittyCommand {
  std::map<std::string, std::string> keys;
  std::string payload;
};
// Every kitty graphics command (ESC _ G ... ESC \) in `bytes`, in order.
std::vector<KittyCommand> kittyCommands(std::string_view bytes);

std::vector<std::uint8_t> fromBase64(std::string_view text);
// zlib-inflated; nothing when the data is not zlib.
std::optional<std::vector<std::uint8_t>> inflated(const std::vector<std::uint8_t>& packed, std::size_t size);

}  // namespace tuvonel::terminal::graphics::testing
