#include "backends/find/viewer_lines.h"

namespace tuvonel::find {

std::vector<std::string> viewerLines(std::string_view bytes) {
  std::vector<std::string> lines;
  if (const std::size_t end = bytes.find('\x1a'); end != std::string_view::npos) bytes = bytes.substr(0, end);
  std::string line;
  std::size_t i = 0;
  // One read is always made, as the viewer makes it; an empty file has no lines.
  while (i < bytes.size() && lines.size() < static_cast<std::size_t>(kViewerStoreLines)) {
    line.clear();
    for (; i < bytes.size() && bytes[i] != '\r'; ++i)
      if (bytes[i] != '\0') line.push_back(bytes[i]);
    if (i < bytes.size()) {
      ++i;  // the carriage return
      if (i < bytes.size() && bytes[i] == '\n') ++i;
    }
    lines.push_back(line);
  }
  return lines;
}

}  // namespace tuvonel::find
