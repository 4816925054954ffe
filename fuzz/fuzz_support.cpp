#include "fuzz_support.h"

#include <unistd.h>

namespace tuvonel::fuzz {
namespace {

std::string scratchParent() {
  if (::access("/dev/shm", W_OK) == 0) return "/dev/shm";  // tmpfs: no disk traffic per input
  const char* tmp = std::getenv("TMPDIR");
  return tmp && *tmp ? tmp : "/tmp";
}

}  // namespace

const testing::ScratchFolder& scratchFolder() {
  static const testing::ScratchFolder folder({.parent = scratchParent(), .prefix = "tuvonel-fuzz"});
  return folder;
}

}  // namespace tuvonel::fuzz
