#pragma once
// The 16 attribute palette registers, holding 6-bit EGA colour values.
#include <array>
#include <cstdint>

namespace tuvonel {

struct Rgb {
  std::uint8_t red = 0, green = 0, blue = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The standard EGA colour of a 6-bit value: bits 0-2 add blue, green, red at
// two thirds (0xAA), bits 3-5 add them at one third (0x55).
constexpr Rgb egaToRgb(std::uint8_t value) {
  auto level = [value](int twoThirdsBit, int oneThirdBit) {
    return static_cast<std::uint8_t>(((value >> twoThirdsBit) & 1) * 0xAA + ((value >> oneThirdBit) & 1) * 0x55);
  };
  return Rgb{level(2, 5), level(1, 4), level(0, 3)};
}

struct Palette {
  // What a VGA programs at every mode set.
  static constexpr std::array<std::uint8_t, 16> kDefaults = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
  std::array<std::uint8_t, 16> registers = kDefaults;

  Rgb colourOf(int attributeColour) const { return egaToRgb(registers[attributeColour & 15]); }
  void reset() { registers = kDefaults; }
  friend bool operator==(const Palette&, const Palette&) = default;
};

}  // namespace tuvonel
