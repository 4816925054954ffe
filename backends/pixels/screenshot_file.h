#pragma once
// Saving a screenshot: a new file that nothing else can be made to take the
// place of (no link followed, no file overwritten, another window saving in
// the same folder at the same second gets the next name), and every failure
// told, never thrown.
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "backends/pixels/picture.h"

namespace tuvonel::pixels {

struct SavedScreenshot {
  bool saved = false;
  std::filesystem::path path;  // where it went, or was meant to go
  std::string error;           // why not
};

// Pixels laid out as a Picture's, of any size.
struct ShotPixels {
  const std::uint32_t* pixels = nullptr;
  int width = 0, height = 0;
};

SavedScreenshot saveScreenshot(ShotPixels shot, const std::filesystem::path& folder, const std::tm& localTime);
// Dot for dot, 720x400.
SavedScreenshot saveScreenshot(const Picture& picture, const std::filesystem::path& folder, const std::tm& localTime);

// A screenshot that looks like the screen: 4:3 as a monitor shows it, as
// tall as the window shows it but never less than 720 pixels (so a small
// window still gives a readable picture), scaled as the window scales.
struct ShotSize {
  int width = 0, height = 0;
};
ShotSize screenShotSize(int shownHeight);
std::vector<std::uint32_t> shotAsShown(const Picture& picture, ShotSize size);

}  // namespace tuvonel::pixels
