/*
 * Makes a uniquely named folder, fills it with the files asked for and may enter it; the
 * destructor goes back and deletes it. Files are written before the folder is entered, through
 * full paths, so write() and read() do not depend on the current directory.
 */
#include "scratch_folder.h"

#include <stdlib.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace tuvonel::testing {

ScratchFolder::ScratchFolder(Options options) {
  std::string pattern = (options.parent / (options.prefix + "-XXXXXX")).string();
  // mkdtemp replaces the X's in place, so pattern holds the real name afterwards.
  if (!::mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
  path_ = pattern;
  // A readme brings the font with it, even when startFont is false.
  if (options.startFont || options.readme) {
    std::string font;
    // 256 runs of 16 bytes, each eight of 0xFF and then eight of 0.
    for (int i = 0; i < 4096; ++i) font.push_back(static_cast<char>(i % 16 < 8 ? 0xFF : 0));
    write("block.fnt", font);
  }
  if (options.readme) write("readme.txt", *options.readme);
  if (options.enter) {
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
  }
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  // Leaves the folder before deleting it; errors are ignored because a destructor must not throw.
  if (!previous_.empty()) std::filesystem::current_path(previous_, ignored);
  // A test may have taken its own rights away to see a refusal.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

void ScratchFolder::write(const std::string& name, std::string_view bytes) const {
  std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes, so a failure on the last bytes shows in the check below.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + (path_ / name).string());
}

// A file that cannot be opened reads as empty.
std::string ScratchFolder::read(const std::string& name) const {
  std::ifstream in(path_ / name, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

std::string ordinaryReadme() {
  std::string text;
  for (int line = 1; line <= 60; ++line)
    text += "Line " + std::to_string(line) + " of the scratch readme, long enough to fill a good part of the row.\r\n";
  return text;
}

ScratchFolder::Options forProgram(std::optional<std::string> readme) {
  ScratchFolder::Options options;
  options.enter = false;
  options.startFont = true;
  options.readme = std::move(readme);
  return options;
}

}  // namespace tuvonel::testing
