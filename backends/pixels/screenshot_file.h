#pragma once
// Saving a screenshot: a new file that nothing else can be made to take the
// place of (no link followed, no file overwritten, another window saving in
// the same folder at the same second gets the next name), and every failure
// told, never thrown.
#include <ctime>
#include <filesystem>
#include <string>

#include "backends/pixels/picture.h"

namespace tuvonel::pixels {

struct SavedScreenshot {
  bool saved = false;
  std::filesystem::path path;  // where it went, or was meant to go
  std::string error;           // why not
};

SavedScreenshot saveScreenshot(const Picture& picture, const std::filesystem::path& folder, const std::tm& localTime);

}  // namespace tuvonel::pixels
