#pragma once
// Pictures in the kitty graphics protocol: RGB pixels, zlib-compressed and
// base64-encoded in chunks the protocol allows, placed at the cursor over a
// given number of cells (the terminal scales them), the cursor not moved and
// no reply asked for.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tuvonel::terminal::graphics {

struct KittyPlacement {
  int imageId = 1;
  int columns = 0, rows = 0;  // cells the picture covers
  int placementId = 0;        // when set, placing the image again moves this placement
  int z = 0;                  // above the images of lower z
};

// zlib's level for the pixels, chosen by bench/kitty_level_bench: a text
// row packs to about half of level 1's bytes at 6, for about 0.2 ms a row
// (a whole screen in 6 ms); 9 saves a sixth more for ten times the time.
inline constexpr int kKittyCompressionLevel = 6;

// `rgb` holds width x height pixels of three bytes, row-major.
std::string kittyImage(const std::vector<std::uint8_t>& rgb, int width, int height, const KittyPlacement& place,
                       int compressionLevel = kKittyCompressionLevel);
// Places an image the terminal already holds at the cursor again.
std::string kittyPlace(const KittyPlacement& place);
// Deletes the image with that id, placements and data.
std::string kittyDelete(int imageId);
// Deletes every image, placements and data.
inline constexpr std::string_view kKittyDeleteAll = "\x1b_Ga=d,d=A,q=2\x1b\\";

std::string base64(const std::uint8_t* data, std::size_t size);

}  // namespace tuvonel::terminal::graphics
