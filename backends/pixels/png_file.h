#pragma once
// The screen picture as a PNG file (8-bit RGB).
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "backends/pixels/picture.h"

namespace tuvonel::pixels {

// Writes `picture` to `path`; false with a reason in `error` when it cannot.
bool writePng(const std::filesystem::path& path, const Picture& picture, std::string* error = nullptr);
// The same for pixels of any opaque picture of `width` x `height`, laid out
// as a Picture's are.
bool writePng(const std::filesystem::path& path, const std::uint32_t* pixels, int width, int height,
              std::string* error = nullptr);
// The same into an open file, which stays open.
bool writePng(std::FILE* file, const Picture& picture, std::string* error = nullptr);
bool writePng(std::FILE* file, const std::uint32_t* pixels, int width, int height, std::string* error = nullptr);

}  // namespace tuvonel::pixels
