/*
 * Moves the process into a new, uniquely named folder for the life of the object, then goes back
 * and deletes the folder with its contents. The current directory is shared by the whole process,
 * so objects that overlap must end in reverse order.
 */
#pragma once
// A temporary folder made the current directory for one test.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tuvonel::testing {

class ScratchDir {
 public:
  ScratchDir() : previous_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tuvonel-unit-XXXXXX").string();
    // mkdtemp writes the final name over the X's in the string itself, so the path is taken from
    // `pattern` only afterwards.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    std::filesystem::current_path(path_);
  }
  ~ScratchDir() {
    // Errors are collected here instead of thrown, since an exception leaving a destructor would
    // end the test program.
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    // Gives the owner full rights again in case a test took them away, as the contents could not
    // be removed otherwise.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  void write(const std::string& name, std::string_view bytes) const {
    std::ofstream out(path_ / name, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

}  // namespace tuvonel::testing
