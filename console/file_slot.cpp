/*
 * Reads one file at a time, either forward as lines of text or as single bytes at a numbered
 * position. Opening first closes what was open and sets up the buffer last, so a failed open
 * leaves the slot closed. Text is refilled as it is used up, while binary reads keep one aligned
 * block in the same buffer. The mode decides which reads are allowed; a wrong mode or a system
 * error goes to raiseFailure, which does not come back.
 */
#include "console/file_slot.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>

#include "console/failures.h"
#include "console/name_match.h"

namespace tuvonel {
namespace {

constexpr std::size_t kTextBuffer = 64 * 1024;
constexpr std::size_t kBinaryBlock = 4096;
constexpr std::uint8_t kCtrlZ = 26;

// ENOENT means file not found only when lines are to be read; a binary open reports an access
// error instead. Unlisted errors split the same way.
int openFailure(int error, bool forLines) {
  switch (error) {
    case ENOENT: return forLines ? failure::kFileNotFound : failure::kPathFileAccessError;
    case ENOTDIR: return failure::kPathNotFound;
    case EMFILE:
    case ENFILE: return failure::kTooManyFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return failure::kPathFileAccessError;
    case ETXTBSY:
    case EAGAIN: return failure::kPermissionDenied;
    default: return forLines ? failure::kFileNotFound : failure::kPathFileAccessError;
  }
}

// A descriptor, or the failure number of the open.
struct Opened {
  int fd = -1;
  int failure = 0;
};

// Opens without ever blocking (a FIFO under the name must not hang us), then
// insists on a regular file: a directory, FIFO or device is no file to read.
Opened tryOpenRegular(const std::string& path, int flags, bool forLines) {
  int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
  if (fd < 0) return {-1, openFailure(errno, forLines)};
  struct stat st{};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return {-1, failure::kPathFileAccessError};
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
#ifdef F_GETLK  // WASI has no file locks, so no sharing conflicts either
  // Another program holding a lock on the file is a sharing conflict.
  struct flock lock{};
  // Asking for a read lock finds only a write lock held elsewhere, since read locks go together.
  // If the query itself fails, the file is opened all the same.
  lock.l_type = F_RDLCK;
  lock.l_whence = SEEK_SET;
  if (::fcntl(fd, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK) {
    ::close(fd);
    return {-1, failure::kPermissionDenied};
  }
#endif
  return {fd, 0};
}

int taken(Opened opened) {
  if (opened.fd < 0) raiseFailure(opened.failure);
  return opened.fd;
}

}  // namespace

void FileSlot::adopt(int fd, Mode mode) {
  fd_ = fd;
  mode_ = mode;
  next_ = filled_ = 0;
  exhausted_ = false;
  // Blocks start at 0 or above, so -1 matches none and the first byte read loads its block.
  blockStart_ = -1;
  buffer_.assign(mode == Mode::text ? kTextBuffer : kBinaryBlock, 0);
}

void FileSlot::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  mode_ = Mode::closed;
  buffer_.clear();
  buffer_.shrink_to_fit();
}

void FileSlot::openText(std::string_view name) {
  close();
  ResolvedName resolved = resolveName(name);
  if (resolved.status == ResolvedName::Status::missingDirectory) raiseFailure(failure::kPathNotFound);
  if (resolved.status == ResolvedName::Status::missingFile) raiseFailure(failure::kFileNotFound);
  adopt(taken(tryOpenRegular(resolved.path, O_RDONLY, true)), Mode::text);
}

void FileSlot::openBinary(std::string_view name) {
  close();
  ResolvedName resolved = resolveName(name);
  if (resolved.status == ResolvedName::Status::missingDirectory) raiseFailure(failure::kPathNotFound);
  Opened opened;
  if (resolved.status == ResolvedName::Status::missingFile) {
    // A missing file is created empty; O_EXCL makes this fail if one has appeared under the name
    // since it was resolved.
    opened = tryOpenRegular(resolved.path, O_RDWR | O_CREAT | O_EXCL, false);
  } else {
    opened = tryOpenRegular(resolved.path, O_RDWR, false);
    if (opened.failure == failure::kPathFileAccessError)
      opened = tryOpenRegular(resolved.path, O_RDONLY, false);  // a read-only file is opened for reading
  }
  adopt(taken(opened), Mode::binary);
}

void FileSlot::fill() {
  // Refills only once every byte is used, so unread text is not overwritten. After a read of 0
  // bytes the end holds until the next open.
  if (exhausted_ || next_ < filled_) return;
  for (;;) {
    ssize_t got = ::read(fd_, buffer_.data(), buffer_.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) raiseFailure(failure::kDeviceIoError);
    next_ = 0;
    filled_ = static_cast<std::size_t>(got);
    if (got == 0) exhausted_ = true;
    return;
  }
}

int FileSlot::peekByte() {
  fill();
  return next_ < filled_ ? buffer_[next_] : -1;
}

bool FileSlot::atEnd() {
  if (mode_ != Mode::text) raiseFailure(mode_ == Mode::closed ? failure::kBadFileNameOrNumber : failure::kBadFileMode);
  int next = peekByte();
  return next < 0 || next == kCtrlZ;
}

std::string FileSlot::readLine(std::size_t keep) {
  if (mode_ != Mode::text) raiseFailure(mode_ == Mode::closed ? failure::kBadFileNameOrNumber : failure::kBadFileMode);
  if (atEnd()) raiseFailure(failure::kInputPastEnd);
  std::string line;
  auto append = [&](std::uint8_t byte) {
    // Characters beyond `keep` are dropped but still consumed, so the next call starts at the next
    // line.
    if (line.size() < keep) line.push_back(static_cast<char>(byte));
  };
  for (;;) {
    int byte = peekByte();
    if (byte < 0 || byte == kCtrlZ) return line;  // Ctrl-Z stays: it ends the file
    ++next_;
    if (byte == 13) {
      // peekByte refills if needed, so a CR ending one buffer still pairs with the LF that begins
      // the next.
      if (peekByte() == 10) ++next_;
      return line;
    }
    if (byte == 10) {
      append(10);
      if (peekByte() == 13) {  // a CR straight after a lone LF does not end the line
        ++next_;
        append(13);
      }
      continue;
    }
    if (byte != 0) append(static_cast<std::uint8_t>(byte));
  }
}

std::string FileSlot::readByteAt(double position) {
  if (mode_ != Mode::binary)
    raiseFailure(mode_ == Mode::closed ? failure::kBadFileNameOrNumber : failure::kBadFileMode);
  // Written as a negation so that NaN fails too; it comes before the rounding, so 0.9 is refused.
  if (!(position >= 1)) raiseFailure(failure::kBadRecordNumber);
  const auto offset = static_cast<std::int64_t>(std::llround(position)) - 1;
  // Position 4096 gives block 0 and index 4095; position 4097 gives block 4096 and index 0.
  const std::int64_t block = offset / static_cast<std::int64_t>(kBinaryBlock) * static_cast<std::int64_t>(kBinaryBlock);
  if (block != blockStart_) {
    ssize_t got;
    do got = ::pread(fd_, buffer_.data(), kBinaryBlock, block);
    while (got < 0 && errno == EINTR);
    if (got < 0) raiseFailure(failure::kDeviceIoError);
    blockStart_ = block;
    filled_ = static_cast<std::size_t>(got);
  }
  const auto index = static_cast<std::size_t>(offset - block);
  // Past the end of the file the block is short or empty, and the result is an empty string, not a
  // failure.
  if (index >= filled_) return {};
  return std::string(1, static_cast<char>(buffer_[index]));
}

}  // namespace tuvonel
