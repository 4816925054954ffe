#pragma once
// The viewer's text buffer: a fixed number of lines of exactly 80
// characters, every byte 0 until a line is stored in it. The viewer keeps a
// file's first 801 lines in one, and the rows it shows in another.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tuvonel {

inline constexpr int kLineWidth = 80;
using StoredLine = std::array<char, kLineWidth>;

class TextBuffer {
 public:
  explicit TextBuffer(int elements) : lines_(static_cast<std::size_t>(elements), StoredLine{}) {}

  int size() const { return static_cast<int>(lines_.size()); }

  // The line's first 80 characters, filled with spaces up to 80.
  void store(int index, std::string_view line) {
    StoredLine& slot = lines_[static_cast<std::size_t>(index)];
    slot.fill(' ');
    line.copy(slot.data(), std::min<std::size_t>(line.size(), kLineWidth));
  }

  // An index past the store names no element: it shows like a line never read.
  std::string_view element(int index) const {
    static const StoredLine kNeverRead{};
    const StoredLine& line = index >= 0 && index < size() ? lines_[static_cast<std::size_t>(index)] : kNeverRead;
    return {line.data(), line.size()};
  }

 private:
  std::vector<StoredLine> lines_;
};

}  // namespace tuvonel
