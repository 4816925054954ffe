#include "console/machine/file_slot.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>

#include "console/machine/failures.h"
#include "console/machine/name_match.h"

namespace tuvonel {
namespace {

constexpr std::size_t kTextBuffer = 64 * 1024;
constexpr std::size_t kBinaryBlock = 4096;
constexpr std::uint8_t kCtrlZ = 26;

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

bool isRegular(const struct stat& st) { return S_ISREG(st.st_mode); }

// Insists on a regular file: a directory, FIFO or device is no file to read,
// and is looked at before it is opened, since opening one can act (a tape
// rewinds, /dev/ptmx makes a terminal). The open itself never blocks, and
// the descriptor is looked at again: the name may have changed in between.
// -1 when O_EXCL finds the name taken.
int openRegular(const std::string& path, int flags, bool forLines) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && !isRegular(st)) raiseFailure(failure::kPathFileAccessError);
  int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
  if (fd < 0 && errno == EEXIST && (flags & O_EXCL)) return -1;
  if (fd < 0) raiseFailure(openFailure(errno, forLines));
  if (::fstat(fd, &st) != 0 || !isRegular(st)) {
    ::close(fd);
    raiseFailure(failure::kPathFileAccessError);
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
#ifdef F_GETLK  // WASI has no file locks, so no sharing conflicts either
  // Another program holding a lock on the file is a sharing conflict.
  struct flock lock {};
  lock.l_type = F_RDLCK;
  lock.l_whence = SEEK_SET;
  if (::fcntl(fd, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK) {
    ::close(fd);
    raiseFailure(failure::kPermissionDenied);
  }
#endif
  return fd;
}

// Creates the file, or opens it when someone else made it first (another
// copy of the program starting in the same folder).
int createOrOpen(const std::string& path) {
  const int fd = openRegular(path, O_RDWR | O_CREAT | O_EXCL, false);
  return fd >= 0 ? fd : openRegular(path, O_RDONLY, false);
}

// The first byte from `at` on that is not NUL, or `end`: 32 bytes at a time,
// so a file of zeros (a sparse one, a disk image) reads at memory speed.
const std::uint8_t* pastNuls(const std::uint8_t* at, const std::uint8_t* end) {
  constexpr std::size_t kStep = 32;
  while (static_cast<std::size_t>(end - at) >= kStep) {
    std::uint64_t words[kStep / 8];
    std::memcpy(words, at, kStep);
    if ((words[0] | words[1] | words[2] | words[3]) != 0) break;
    at += kStep;
  }
  while (at < end && *at == 0) ++at;
  return at;
}

}  // namespace

void FileSlot::adopt(int fd, Mode mode) {
  fd_ = fd;
  mode_ = mode;
  next_ = filled_ = 0;
  bufferStart_ = 0;
  exhausted_ = false;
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
  asked_ = name;
  ResolvedName resolved = resolveName(name, folder_);
  if (resolved.status == ResolvedName::Status::missingDirectory) raiseFailure(failure::kPathNotFound);
  if (resolved.status == ResolvedName::Status::missingFile) raiseFailure(failure::kFileNotFound);
  adopt(openRegular(resolved.path, O_RDONLY, true), Mode::text);
}

void FileSlot::openBinary(std::string_view name) {
  close();
  asked_ = name;
  ResolvedName resolved = resolveName(name, folder_);
  if (resolved.status == ResolvedName::Status::missingDirectory) raiseFailure(failure::kPathNotFound);
  // Nothing is ever written: only a file that is created is opened for
  // writing. In a folder that cannot be listed, an entry in another case may
  // exist, so nothing is created there.
  const int fd = resolved.status == ResolvedName::Status::missingFile ? createOrOpen(resolved.path)
                                                                      : openRegular(resolved.path, O_RDONLY, false);
  adopt(fd, Mode::binary);
}

void FileSlot::fill() {
  if (exhausted_ || next_ < filled_) return;
  for (;;) {
    ssize_t got = ::read(fd_, buffer_.data(), buffer_.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) raiseFailure(failure::kDeviceIoError);
    bufferStart_ += filled_;
    next_ = 0;
    filled_ = static_cast<std::size_t>(got);
    if (got == 0) exhausted_ = true;
    return;
  }
}

void FileSlot::skipHole() {
#ifdef SEEK_DATA  // not in every C library (WASI has none): there the hole is read
  if (exhausted_) return;
  const off_t here = static_cast<off_t>(bufferStart_ + filled_);  // where the next read starts
  off_t data = ::lseek(fd_, here, SEEK_DATA);
  if (data < 0 && errno == ENXIO) data = ::lseek(fd_, 0, SEEK_END);  // a hole to the end
  if (data < here) {  // not known (no SEEK_DATA here): read on from where it was
    ::lseek(fd_, here, SEEK_SET);
    return;
  }
  bufferStart_ += static_cast<std::uint64_t>(data - here);
#endif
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
  int previous = -1;  // the byte read last in this line, as it was in the file
  auto append = [&](std::uint8_t byte) {
    if (line.size() < keep) line.push_back(static_cast<char>(byte));
  };
  for (;;) {
    if (line.size() >= keep) {
      skipRestOfLine(previous);
      return line;
    }
    int byte = peekByte();
    if (byte < 0 || byte == kCtrlZ) return line;  // Ctrl-Z stays: it ends the file
    ++next_;
    previous = byte;
    if (byte == 13) {
      if (peekByte() == 10) ++next_;
      return line;
    }
    if (byte == 10) {
      append(10);
      if (peekByte() == 13) {  // a CR straight after a lone LF does not end the line
        ++next_;
        previous = 13;
        append(13);
      }
      continue;
    }
    if (byte == 0) {
      // Dropped, and not counted toward `keep`: skipped a buffer at a time.
      next_ = static_cast<std::size_t>(pastNuls(buffer_.data() + next_, buffer_.data() + filled_) - buffer_.data());
      if (next_ == filled_) skipHole();
      continue;
    }
    append(static_cast<std::uint8_t>(byte));
  }
}

// The line keeps nothing more: on to its end by the same rules, a buffer at a
// time. A line of hundreds of megabytes goes at the speed of memchr.
void FileSlot::skipRestOfLine(int previous) {
  for (;;) {
    fill();
    if (next_ >= filled_) return;  // the end of the file
    const std::uint8_t* data = buffer_.data();
    const std::uint8_t* begin = data + next_;
    const std::uint8_t* end = data + filled_;
    const auto* cr = static_cast<const std::uint8_t*>(std::memchr(begin, 13, static_cast<std::size_t>(end - begin)));
    const std::uint8_t* upTo = cr ? cr : end;
    if (const void* ctrlZ = std::memchr(begin, kCtrlZ, static_cast<std::size_t>(upTo - begin))) {
      next_ = static_cast<std::size_t>(static_cast<const std::uint8_t*>(ctrlZ) - data);
      return;
    }
    if (!cr) {
      previous = end[-1];
      next_ = filled_;
      if (previous == 0) skipHole();  // a hole holds no line end
      continue;
    }
    const int before = cr > begin ? cr[-1] : previous;
    next_ = static_cast<std::size_t>(cr - data) + 1;
    previous = 13;
    if (before == 10) continue;  // a CR straight after a lone LF does not end the line
    if (peekByte() == 10) ++next_;
    return;
  }
}

std::string FileSlot::readByteAt(double position) {
  if (mode_ != Mode::binary)
    raiseFailure(mode_ == Mode::closed ? failure::kBadFileNameOrNumber : failure::kBadFileMode);
  if (!(position >= 1)) raiseFailure(failure::kBadRecordNumber);
  const auto offset = static_cast<std::int64_t>(std::llround(position)) - 1;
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
  if (index >= filled_) return {};
  return std::string(1, static_cast<char>(buffer_[index]));
}

}  // namespace tuvonel
