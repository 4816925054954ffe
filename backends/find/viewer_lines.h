#pragma once
// A file's bytes cut into lines as the viewer reads them: a carriage return
// ends a line and takes a line feed right after it along; a lone line feed
// stays in the line, and so does a carriage return right after it; zero
// bytes are dropped; byte 26 ends the file; the viewer's store keeps 801.
// Line k of the result is the viewer's element k; it stands in the top row
// when the status line shows "Line: k-1", element 0 never being shown.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tuvonel::find {

inline constexpr int kViewerStoreLines = 801;

std::vector<std::string> viewerLines(std::string_view bytes);

// The same lines as [begin, end) spans of `bytes`, zero bytes still in them.
std::vector<std::pair<std::size_t, std::size_t>> viewerLineSpans(std::string_view bytes);

// The highest "Line:" value the viewer's keys reach for a file whose last
// element is `lastLine`: PgDn goes on while top <= lastLine - 21.
inline int highestTop(int lastLine) { return lastLine >= 1 ? lastLine - 1 : 0; }

}  // namespace tuvonel::find
