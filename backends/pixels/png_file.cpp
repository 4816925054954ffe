/*
 * Writes opaque pictures as PNG through libpng's simplified API, either to a path or into a stream
 * the caller already has open. The two Picture forms only pass on their pixels and the fixed size.
 * The other two set up a png_image, pack the pixels to three bytes each, write them and turn a
 * failure into false plus a message.
 */
#include "backends/pixels/png_file.h"

#include <png.h>

namespace tuvonel::pixels {

namespace {

// The picture is opaque, so it is stored as RGB; libpng's simplified writer
// takes rows in the stored format, so the pixels are packed first.
std::vector<std::uint8_t> rgbOf(const std::uint32_t* pixels, std::size_t count) {
  std::vector<std::uint8_t> rgb(count * 3);
  const auto* in = reinterpret_cast<const std::uint8_t*>(pixels);
  // The input steps by four bytes and the output by three, so the fourth byte of each pixel is
  // dropped: pixel 2 is read from byte 8 and stored at byte 6.
  for (std::size_t i = 0, o = 0; i < count * 4; i += 4, o += 3) {
    rgb[o] = in[i];
    rgb[o + 1] = in[i + 1];
    rgb[o + 2] = in[i + 2];
  }
  return rgb;
}

png_image rgbImage(int width, int height) {
  // Zeroed first, because libpng needs the opaque pointer null and the unused fields clear before
  // a write.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  return image;
}

std::size_t pixelCount(int width, int height) {
  // Widened before multiplying, so the product is not worked out in int.
  return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

}  // namespace

bool writePng(std::FILE* file, const Picture& picture, std::string* error) {
  return writePng(file, picture.pixels.data(), kPictureWidth, kPictureHeight, error);
}

bool writePng(std::FILE* file, const std::uint32_t* pixels, int width, int height, std::string* error) {
  png_image image = rgbImage(width, height);
  const std::vector<std::uint8_t> rgb = rgbOf(pixels, pixelCount(width, height));
  // Flushed here because stdio may still hold the last bytes, and a failure to write them must
  // count while the caller can still be told. The row stride is width * 3, with no padding.
  const bool written = png_image_write_to_stdio(&image, file, 0, rgb.data(), width * 3, nullptr) != 0 &&
                       std::fflush(file) == 0 && !std::ferror(file);
  // When only the flush failed, libpng has left no message, so a general one stands in.
  if (!written && error) *error = image.message[0] ? image.message : "write error";
  png_image_free(&image);
  return written;
}

bool writePng(const std::filesystem::path& path, const Picture& picture, std::string* error) {
  return writePng(path, picture.pixels.data(), kPictureWidth, kPictureHeight, error);
}

bool writePng(const std::filesystem::path& path, const std::uint32_t* pixels, int width, int height,
              std::string* error) {
  png_image image = rgbImage(width, height);
  const std::vector<std::uint8_t> rgb = rgbOf(pixels, pixelCount(width, height));
  const bool written = png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), width * 3, nullptr) != 0;
  if (!written && error) *error = image.message;
  png_image_free(&image);
  return written;
}

}  // namespace tuvonel::pixels
