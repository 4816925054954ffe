/*
 * Splits a file into line spans with one forward pass; the text version is built on those spans,
 * so both give the same line numbers. Spans index the original bytes, and zero bytes are removed
 * only when text is copied out.
 */
#include "backends/find/viewer_lines.h"

#include <algorithm>

namespace tuvonel::find {

std::vector<std::pair<std::size_t, std::size_t>> viewerLineSpans(std::string_view bytes) {
  constexpr char kCtrlZ = '\x1a';
  std::vector<std::pair<std::size_t, std::size_t>> lines;
  std::size_t i = 0;
  // A line is read while a byte is left that is not Ctrl-Z.
  while (i < bytes.size() && bytes[i] != kCtrlZ && lines.size() < static_cast<std::size_t>(kViewerStoreLines)) {
    const std::size_t begin = i;
    std::size_t end = bytes.size();
    while (i < bytes.size()) {
      const char c = bytes[i];
      if (c == kCtrlZ) {
        // The index stays on the Ctrl-Z, which makes the outer loop stop as well.
        end = i;
        break;
      }
      ++i;
      if (c == '\r') {
        end = i - 1;
        // For "a\r\nb" the spans are [0, 1) and [3, 4): the pair belongs to neither line.
        if (i < bytes.size() && bytes[i] == '\n') ++i;
        break;
      }
      if (c == '\n' && i < bytes.size() && bytes[i] == '\r') ++i;  // kept in the line
    }
    if (i == bytes.size() && end == bytes.size()) end = i;
    lines.emplace_back(begin, end);
  }
  return lines;
}

std::vector<std::string> viewerLines(std::string_view bytes) {
  std::vector<std::string> lines;
  for (const auto& [begin, end] : viewerLineSpans(bytes)) {
    std::string line;
    std::copy_if(bytes.begin() + static_cast<std::ptrdiff_t>(begin), bytes.begin() + static_cast<std::ptrdiff_t>(end),
                 std::back_inserter(line), [](char c) { return c != '\0'; });
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace tuvonel::find
