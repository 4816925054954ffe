#pragma once
// A fresh temporary folder for one test, benchmark or fuzzing process: made
// the current directory while it lives (unless asked not to), with files
// written into it and read back, and removed with all it holds at the end.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tuvonel::testing {

class ScratchFolder {
 public:
  struct Options {
    std::filesystem::path parent = std::filesystem::temp_directory_path();
    std::string prefix = "tuvonel-test";
    bool enter = true;  // the current directory until it goes
    // The start font block.fnt and this readme.txt, what the real program
    // reads at start (font only when the readme is left out).
    bool startFont = false;
    std::optional<std::string> readme = {};
  };

  ScratchFolder() : ScratchFolder(Options{}) {}
  explicit ScratchFolder(Options options);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Replaces the file `name` in the folder with `bytes`; throws when it cannot.
  void write(const std::string& name, std::string_view bytes) const;
  std::string read(const std::string& name) const;

 private:
  std::filesystem::path previous_;  // empty when the folder was not entered
  std::filesystem::path path_;
};

// Lines 1 to 60, each a sentence; lines end in CR LF, as the program reads them.
std::string ordinaryReadme();

// A folder the real program is started in (not entered by the test): the
// start font and, unless left out, readme.txt.
ScratchFolder::Options forProgram(std::optional<std::string> readme = ordinaryReadme());

}  // namespace tuvonel::testing
