#pragma once
// Reading a PNG back for the tests, through libpng on its own.
#include <filesystem>
#include <optional>
#include <vector>

#include "console/machine/palette.h"

namespace tuvonel::testing {

struct RgbImage {
  int width = 0, height = 0;
  std::vector<Rgb> pixels;
  Rgb at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

std::optional<RgbImage> readPng(const std::filesystem::path& path);

}  // namespace tuvonel::testing
