#include "fuzz_support.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace tuvonel::fuzz {
namespace {

std::filesystem::path scratch;

void removeScratch() {
  std::error_code ignored;
  if (!scratch.empty()) std::filesystem::remove_all(scratch, ignored);
}

std::string scratchParent() {
  if (::access("/dev/shm", W_OK) == 0) return "/dev/shm";  // tmpfs: no disk traffic per input
  const char* tmp = std::getenv("TMPDIR");
  return tmp && *tmp ? tmp : "/tmp";
}

}  // namespace

void enterScratchFolder() {
  if (!scratch.empty()) return;
  std::string pattern = scratchParent() + "/tuvonel-fuzz-XXXXXX";
  if (!::mkdtemp(pattern.data())) fail(__FILE__, __LINE__, "mkdtemp");
  scratch = pattern;
  std::filesystem::current_path(scratch);
  std::atexit(removeScratch);
}

void writeFile(const char* name, std::string_view bytes) {
  const int fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) fail(__FILE__, __LINE__, "open for writing");
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (wrote <= 0) fail(__FILE__, __LINE__, "write");
    done += static_cast<std::size_t>(wrote);
  }
  ::close(fd);
}

}  // namespace tuvonel::fuzz
