/*
 * Loads a whole file into memory and inflates gzip data through a fixed-size buffer, reporting
 * failures as std::runtime_error.
 */
#include "tools/fontconv/file_bytes.h"

#include <zlib.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace tuvonel::fontconv {

std::vector<std::uint8_t> readFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::uint8_t> gunzipIfCompressed(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 2 || bytes[0] != 0x1f || bytes[1] != 0x8b) return {bytes.begin(), bytes.end()};

  z_stream z{};
  // 16 + MAX_WBITS: expect and check a gzip header and trailer.
  if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) throw std::runtime_error("zlib init failed");
  z.next_in = const_cast<Bytef*>(bytes.data());
  z.avail_in = static_cast<uInt>(bytes.size());

  std::vector<std::uint8_t> out;
  std::uint8_t chunk[16384];
  int rc = Z_OK;
  while (rc != Z_STREAM_END) {
    z.next_out = chunk;
    z.avail_out = sizeof chunk;
    rc = inflate(&z, Z_NO_FLUSH);
    if (rc != Z_OK && rc != Z_STREAM_END) {
      // z_stream has no destructor, so its state has to be released by hand before each throw.
      inflateEnd(&z);
      throw std::runtime_error("corrupt gzip data");
    }
    out.insert(out.end(), chunk, chunk + (sizeof chunk - z.avail_out));
    // Input used up with room left in the chunk means inflate has nothing more to give, yet the
    // end of the stream was not seen. A full chunk proves nothing, as more output may be pending,
    // so the loop goes round again.
    if (rc == Z_OK && z.avail_in == 0 && z.avail_out != 0) {
      inflateEnd(&z);
      throw std::runtime_error("truncated gzip data");
    }
  }
  inflateEnd(&z);
  return out;
}

}  // namespace tuvonel::fontconv
