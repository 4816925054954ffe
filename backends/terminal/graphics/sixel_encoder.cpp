#include "backends/terminal/graphics/sixel_encoder.h"

#include <algorithm>
#include <array>

namespace tuvonel::terminal::graphics {
namespace {

// Sixel gives colour levels in percent.
int percentOf(std::uint8_t level) { return (level * 100 + 127) / 255; }

void appendRun(std::string& out, char sixel, int count) {
  if (count > 3) {
    out += '!';
    out += std::to_string(count);
    out += sixel;
  } else {
    out.append(static_cast<std::size_t>(count), sixel);
  }
}

}  // namespace

std::string encodeSixel(const IndexedImage& image) {
  // Aspect 1:1 (raster attributes), and pixels no band paints left as they
  // are: the last band of six rows may reach past the picture.
  std::string out = "\x1bP0;1;0q\"1;1;" + std::to_string(image.width) + ";" + std::to_string(image.height);
  for (std::size_t c = 0; c < image.colours.size(); ++c) {
    const Rgb& rgb = image.colours[c];
    out += "#" + std::to_string(c) + ";2;" + std::to_string(percentOf(rgb.red)) + ";" +
           std::to_string(percentOf(rgb.green)) + ";" + std::to_string(percentOf(rgb.blue));
  }
  const auto width = static_cast<std::size_t>(image.width);
  const std::size_t colours = image.colours.size();
  std::vector<std::uint8_t> bits(colours * width);
  for (int top = 0; top < image.height && colours > 0; top += 6) {
    std::fill(bits.begin(), bits.end(), 0);
    std::array<std::size_t, kMostBlendedColours> used{};
    int rows = 0;
    for (int k = 0; k < 6 && top + k < image.height; ++k, ++rows) {
      const std::uint8_t* row = &image.pixels[static_cast<std::size_t>(top + k) * width];
      for (std::size_t x = 0; x < width; ++x) {
        bits[row[x] * width + x] |= static_cast<std::uint8_t>(1 << k);
        ++used[row[x]];
      }
    }
    // The band's most used colour is painted over the whole band first, one
    // repeat, and the others over it: its own pixels, scattered between the
    // others', would cost far more.
    const std::size_t ground =
        static_cast<std::size_t>(std::max_element(used.begin(), used.begin() + colours) - used.begin());
    out += '#' + std::to_string(ground);
    appendRun(out, static_cast<char>(63 + (1 << rows) - 1), image.width);
    for (std::size_t c = 0; c < colours; ++c) {
      if (!used[c] || c == ground) continue;
      out += '$';  // back to the left edge for the next colour
      out += '#' + std::to_string(c);
      const std::uint8_t* line = &bits[c * width];
      std::size_t end = width;
      while (end > 0 && line[end - 1] == 0) --end;  // a blank tail need not be sent
      for (std::size_t x = 0; x < end;) {
        std::size_t run = 1;
        while (x + run < end && line[x + run] == line[x]) ++run;
        appendRun(out, static_cast<char>(63 + line[x]), static_cast<int>(run));
        x += run;
      }
    }
    if (top + 6 < image.height) out += '-';
  }
  out += "\x1b\\";
  return out;
}

}  // namespace tuvonel::terminal::graphics
