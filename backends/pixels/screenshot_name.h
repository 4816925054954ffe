#pragma once
// Where a screenshot goes: tuvonel-YYYYMMDD-HHMMSS.png (then -2, -3, ... for
// more shots of the same second) in the user's pictures folder.
#include <ctime>
#include <filesystem>
#include <string>

namespace tuvonel::pixels {

// `n` above 1 is the nth shot of that second.
std::string screenshotName(const std::tm& localTime, int n = 1);

// What decides the folder.
struct ScreenshotPlaces {
  std::string picturesDir;        // $XDG_PICTURES_DIR, or the desktop's user-dirs setting; may be empty
  std::filesystem::path home;     // $HOME; may be empty
  std::filesystem::path start;    // the folder the program was started in
  std::filesystem::path library;  // the folder it reads its texts from: never written to
};

// The places of this process: the environment and the desktop's settings.
ScreenshotPlaces screenshotPlacesNow(const std::filesystem::path& start, const std::filesystem::path& library);

// The first of the pictures folder, ~/Pictures, the start folder and home
// that exists and can be written; the library folder is passed over. Empty
// when there is none at all.
std::filesystem::path screenshotFolder(const ScreenshotPlaces& places);

}  // namespace tuvonel::pixels
