#pragma once
// File number 1, the program's only file: sequential line reading of a text
// file, or byte access to a binary one. Failures are thrown as Failure.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tuvonel {

class FileSlot {
 public:
  FileSlot() = default;
  FileSlot(const FileSlot&) = delete;
  FileSlot& operator=(const FileSlot&) = delete;
  ~FileSlot() { close(); }

  // The folder the program's file names are looked up in; the current folder
  // when empty. The program itself never sees it: it names its files bare.
  void setFolder(std::string folder) { folder_ = std::move(folder); }
  const std::string& folder() const { return folder_; }

  void openText(std::string_view name);
  // The next line, of which at most `keep` characters are kept; the rest of
  // the line is read and dropped, so a line of any length costs no memory.
  std::string readLine(std::size_t keep);
  bool atEnd();
  // Text: how many bytes of the file the lines read so far took up.
  std::uint64_t textPosition() const { return bufferStart_ + next_; }

  void openBinary(std::string_view name);
  // The byte at 1-based `position`, or "" at or past the end of the file.
  std::string readByteAt(double position);

  void close();
  bool isOpen() const { return fd_ >= 0; }

  // A file operation failed on the file last named: kept, so a display can
  // say which file and folder the error stop was about.
  void noteFailure() { failedName_ = asked_; }
  const std::string& failedName() const { return failedName_; }

 private:
  enum class Mode { closed, text, binary };
  void adopt(int fd, Mode mode);
  int peekByte();  // -1 at the end of the file
  void fill();
  // After the last byte a line keeps; `previous` is the byte read before.
  void skipRestOfLine(int previous);
  // With the buffer used up inside a run of NULs: a hole of the file (a
  // sparse file's unwritten part, all NULs) is passed over unread, where
  // the file system says where the next data is.
  void skipHole();

  std::string folder_;
  std::string asked_;       // the name last opened, as the program gave it
  std::string failedName_;  // the name a failure was about; empty: none
  int fd_ = -1;
  Mode mode_ = Mode::closed;
  std::vector<std::uint8_t> buffer_;
  std::size_t next_ = 0;           // text: index of the next unread byte in buffer_
  std::size_t filled_ = 0;         // text: bytes in buffer_
  std::uint64_t bufferStart_ = 0;  // text: file offset of buffer_[0]
  bool exhausted_ = false;         // text: the file has no more bytes to read
  std::int64_t blockStart_ = -1;   // binary: file offset of the cached block
};

}  // namespace tuvonel
