// The desktop's user-dirs.dirs as the pictures folder is read from it.
//
// Input: from the start, a home folder's name (up to a NUL); the rest is the
// file's text.
#include <algorithm>
#include <cstdint>
#include <string>

#include "backends/pixels/user_dirs.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using tuvonel::pixels::userDirOf;
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t cut = input.find('\0');
  const std::string home = cut == std::string::npos ? "/home/u" : "/" + input.substr(0, std::min<std::size_t>(cut, 40));
  const std::string text = cut == std::string::npos ? input : input.substr(cut + 1);

  const std::string folder = userDirOf(text, "XDG_PICTURES_DIR", home);
  FUZZ_CHECK(folder.empty() || folder.front() == '/');
  // Another variable's lines and comments change nothing.
  FUZZ_CHECK(userDirOf("# mine\nXDG_MUSIC_DIR=\"/m\"\n" + text, "XDG_PICTURES_DIR", home) == folder);
  // The last assignment wins, whatever came before.
  FUZZ_CHECK(userDirOf(text + "\nXDG_PICTURES_DIR=\"$HOME/z\"\n", "XDG_PICTURES_DIR", home) == home + "/z");
  // CR LF line ends read as LF ones.
  if (text.find('\r') == std::string::npos) {
    std::string crlf;
    for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    FUZZ_CHECK(userDirOf(crlf, "XDG_PICTURES_DIR", home) == folder);
  }
  return 0;
}
