/*
 * Decodes a PNG file through libpng's simplified API into RGB pixels, row by row from the top, and
 * gives nullopt when the file cannot be opened or decoded.
 */
#include "png_reading.h"

#include <png.h>

namespace tuvonel::testing {

std::optional<RgbImage> readPng(const std::filesystem::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
  // Has libpng convert to three bytes a pixel.
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> bytes(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) {
    png_image_free(&image);
    return std::nullopt;
  }
  RgbImage rgb{static_cast<int>(image.width), static_cast<int>(image.height), {}};
  for (std::size_t i = 0; i + 2 < bytes.size(); i += 3) rgb.pixels.push_back(Rgb{bytes[i], bytes[i + 1], bytes[i + 2]});
  return rgb;
}

}  // namespace tuvonel::testing
