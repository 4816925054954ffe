#pragma once
// Reading a font file whole, unpacking it first when it is gzip-compressed
// (the console fonts ship as .psf.gz).
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tuvonel::fontconv {

std::vector<std::uint8_t> readFileBytes(const std::string& path);

// The bytes as they are, or inflated when they start with the gzip magic.
std::vector<std::uint8_t> gunzipIfCompressed(std::span<const std::uint8_t> bytes);

}  // namespace tuvonel::fontconv
