/*
 * Holds an image as packed RGB bytes, draws into it with clipping, and writes it out as a PNG
 * through libpng.
 */
#include "tools/fontconv/rgb_image.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace tuvonel::fontconv {

RgbImage::RgbImage(int w, int h, Rgb fill) : width(w), height(h), px(std::size_t(w) * h * 3) {
  fillRect(0, 0, w, h, fill);
}

void RgbImage::set(int x, int y, Rgb c) {
  // Pixels outside the image are dropped, so fillRect may be given rectangles that overlap the
  // edges.
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  // Three bytes per pixel, row by row: in an image 10 wide, (2, 1) starts at byte 36.
  auto* p = &px[(std::size_t(y) * width + x) * 3];
  p[0] = c.r, p[1] = c.g, p[2] = c.b;
}

void RgbImage::fillRect(int x, int y, int w, int h, Rgb c) {
  for (int yy = y; yy < y + h; ++yy)
    for (int xx = x; xx < x + w; ++xx) set(xx, yy, c);
}

void writePng(const std::string& path, const RgbImage& image) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!file) throw std::runtime_error("cannot write " + path);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // A null info covers both failures, as it stays null when the write struct could not be made.
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    throw std::runtime_error("libpng init failed");
  }
  // libpng reports errors by jumping back here, so this must come before the calls that write. The
  // file was opened earlier, and its unique_ptr closes it when the exception leaves.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("libpng failed writing " + path);
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // Rows have no padding, so each starts width * 3 bytes after the last.
  for (int y = 0; y < image.height; ++y)
    png_write_row(png, const_cast<png_bytep>(&image.px[std::size_t(y) * image.width * 3]));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
}

}  // namespace tuvonel::fontconv
