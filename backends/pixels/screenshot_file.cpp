/*
 * Saves a screenshot under the first free name of its second, and makes the enlarged 4:3 pixels
 * such a shot can hold. Saving creates the file exclusively, hands the descriptor to a stdio
 * stream, writes the PNG into it and closes it; a failure after creation removes the file again.
 * The outcome comes back in a SavedScreenshot.
 */
#include "backends/pixels/screenshot_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "backends/pixels/png_file.h"
#include "backends/pixels/screenshot_name.h"
#include "backends/pixels/sharp_scaler.h"

namespace tuvonel::pixels {
namespace {

// Names past this many shots of one second are not tried.
constexpr int kMostShotsASecond = 1000;
// Shots of a smaller window are made this tall: the text stays readable.
constexpr int kLeastShotHeight = 720;

}  // namespace

SavedScreenshot saveScreenshot(const Picture& picture, const std::filesystem::path& folder, const std::tm& localTime) {
  return saveScreenshot(ShotPixels{picture.pixels.data(), kPictureWidth, kPictureHeight}, folder, localTime);
}

ShotSize screenShotSize(int shownHeight) {
  const int height = std::max(shownHeight, kLeastShotHeight);
  // Four thirds of the height, rounded to the nearest pixel: 720 gives 2881 / 3 = 960, and 722
  // gives 2889 / 3 = 963.
  return ShotSize{(height * 4 + 1) / 3, height};
}

std::vector<std::uint32_t> shotAsShown(const Picture& picture, ShotSize size) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height));
  SharpScaler scaler;
  // The size must be set before scaling, since it builds the taps. The buffer has no gap between
  // rows, so the pitch is the width.
  scaler.resize(size.width, size.height);
  scaler.scaleRows(picture, 0, kPictureHeight - 1, PixelTarget{pixels.data(), size.width, false});
  return pixels;
}

SavedScreenshot saveScreenshot(ShotPixels shot, const std::filesystem::path& folder, const std::tm& localTime) {
  SavedScreenshot result;
  if (folder.empty()) {
    result.error = "no folder for pictures";
    return result;
  }
  int fd = -1;
  // Only a taken name moves on to the next number; another error, such as a missing folder, would
  // meet every name alike and ends the search at once.
  for (int n = 1; fd < 0 && n <= kMostShotsASecond; ++n) {
    result.path = folder / screenshotName(localTime, n);
    fd = ::open(result.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) {
      result.error = std::strerror(errno);
      return result;
    }
  }
  if (fd < 0) {
    result.error = "every name of this second is taken";
    return result;
  }
  std::FILE* file = ::fdopen(fd, "wb");
  if (!file) {
    // The reason is read before the clean-up calls, which may change errno.
    result.error = std::strerror(errno);
    ::close(fd);
    ::unlink(result.path.c_str());
    return result;
  }
  // Cleared so that a value left from earlier calls is not taken for the reason this write failed.
  errno = 0;
  bool written = writePng(file, shot.pixels, shot.width, shot.height, &result.error);
  // A write refused by the system (a full disk, a file-size limit) says why.
  const int writeError = errno;
  // The stream is closed whether or not the write succeeded, and this also closes the descriptor.
  // A close that fails turns a good write into a failure, but does not replace an earlier error.
  if (std::fclose(file) != 0 && written) {
    written = false;
    result.error = std::strerror(errno);
  } else if (!written && writeError != 0) {
    result.error = std::strerror(writeError);
  }
  if (!written) {
    ::unlink(result.path.c_str());  // ours: made above with O_EXCL
    return result;
  }
  result.saved = true;
  return result;
}

}  // namespace tuvonel::pixels
