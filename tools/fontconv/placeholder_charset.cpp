// Stand-in character set until the converter generates the real one.
#include "console/default_charset.h"

namespace tuvonel {
const std::array<std::uint8_t, 4096>& defaultCharSet() {
  static const std::array<std::uint8_t, 4096> set = [] {
    std::array<std::uint8_t, 4096> s{};
    for (int c = 33; c < 256; ++c)
      for (int row = 3; row < 13; ++row) s[c * 16 + row] = static_cast<std::uint8_t>(c);
    return s;
  }();
  return set;
}
}  // namespace tuvonel
