/*
 * Builds the escape sequences that send, place again and delete images in the kitty graphics
 * protocol. Pixels pass through zlib, then base64, then are cut into chunks. Nothing is remembered
 * between calls, so the caller keeps track of which image ids are in use.
 */
#include "backends/terminal/graphics/kitty_encoder.h"

#include <zlib.h>

namespace tuvonel::terminal::graphics {
namespace {

// The protocol's largest payload per escape sequence.
constexpr std::size_t kChunk = 4096;

}  // namespace

std::string base64(const std::uint8_t* data, std::size_t size) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((size + 2) / 3 * 4);
  // Three bytes become four digits; missing bytes count as zero and show as '='. The single byte
  // 0x4D gives indices 19 and 16, so "TQ==".
  for (std::size_t i = 0; i < size; i += 3) {
    const std::uint32_t a = data[i];
    const std::uint32_t b = i + 1 < size ? data[i + 1] : 0;
    const std::uint32_t c = i + 2 < size ? data[i + 2] : 0;
    const std::uint32_t triple = a << 16 | b << 8 | c;
    out += kDigits[triple >> 18 & 63];
    out += kDigits[triple >> 12 & 63];
    out += i + 1 < size ? kDigits[triple >> 6 & 63] : '=';
    out += i + 2 < size ? kDigits[triple & 63] : '=';
  }
  return out;
}

std::string kittyImage(const std::vector<std::uint8_t>& rgb, int width, int height, const KittyPlacement& place,
                       int compressionLevel) {
  // compressBound gives the worst-case size for the buffer; compress2 then replaces it with the
  // actual length, and only that much is encoded.
  uLongf packedSize = compressBound(static_cast<uLong>(rgb.size()));
  std::vector<std::uint8_t> packed(packedSize);
  compress2(packed.data(), &packedSize, rgb.data(), static_cast<uLong>(rgb.size()), compressionLevel);
  const std::string payload = base64(packed.data(), packedSize);

  std::string out;
  // A payload of 10000 characters goes out as 4096, 4096 and 1808. Only the first chunk describes
  // the image; m=1 announces that more follows and m=0 ends it.
  for (std::size_t at = 0; at < payload.size() || at == 0; at += kChunk) {
    const bool last = at + kChunk >= payload.size();
    out += "\x1b_G";
    if (at == 0) {
      out += "a=T,f=24,o=z,s=" + std::to_string(width) + ",v=" + std::to_string(height) +
             ",i=" + std::to_string(place.imageId) + ",c=" + std::to_string(place.columns) +
             ",r=" + std::to_string(place.rows) +
             (place.placementId ? ",p=" + std::to_string(place.placementId) : std::string()) +
             (place.z ? ",z=" + std::to_string(place.z) : std::string()) + ",C=1,q=2,";
    }
    out += last ? "m=0;" : "m=1;";
    out.append(payload, at, kChunk);
    out += "\x1b\\";
    if (payload.empty()) break;
  }
  return out;
}

std::string kittyPlace(const KittyPlacement& place) {
  return "\x1b_Ga=p,i=" + std::to_string(place.imageId) +
         (place.placementId ? ",p=" + std::to_string(place.placementId) : std::string()) +
         ",c=" + std::to_string(place.columns) + ",r=" + std::to_string(place.rows) +
         (place.z ? ",z=" + std::to_string(place.z) : std::string()) + ",C=1,q=2\x1b\\";
}

std::string kittyDelete(int imageId) { return "\x1b_Ga=d,d=I,i=" + std::to_string(imageId) + ",q=2\x1b\\"; }

}  // namespace tuvonel::terminal::graphics
