#pragma once
// A plain 8-bit RGB raster, and saving it as PNG.
#include <cstdint>
#include <string>
#include <vector>

namespace tuvonel::fontconv {

struct Rgb {
  std::uint8_t r, g, b;
};

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> px;  // r, g, b per pixel, row-major

  RgbImage(int w, int h, Rgb fill);
  void set(int x, int y, Rgb c);
  void fillRect(int x, int y, int w, int h, Rgb c);
};

// Throws std::runtime_error when the file cannot be written.
void writePng(const std::string& path, const RgbImage& image);

}  // namespace tuvonel::fontconv
