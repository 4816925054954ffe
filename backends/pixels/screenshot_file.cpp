#include "backends/pixels/screenshot_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "backends/pixels/png_file.h"
#include "backends/pixels/screenshot_name.h"

namespace tuvonel::pixels {
namespace {

// Names past this many shots of one second are not tried.
constexpr int kMostShotsASecond = 1000;

}  // namespace

SavedScreenshot saveScreenshot(const Picture& picture, const std::filesystem::path& folder, const std::tm& localTime) {
  SavedScreenshot result;
  if (folder.empty()) {
    result.error = "no folder for pictures";
    return result;
  }
  int fd = -1;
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
    result.error = std::strerror(errno);
    ::close(fd);
    ::unlink(result.path.c_str());
    return result;
  }
  errno = 0;
  bool written = writePng(file, picture, &result.error);
  // A write refused by the system (a full disk, a file-size limit) says why.
  const int writeError = errno;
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
