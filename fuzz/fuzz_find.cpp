// The library's search and the names of places. The search over a file's
// bytes must find exactly the lines a plain look through the viewer's lines
// finds; a place's text is refused with one printable line or names a file
// of the menus, and the route to it only ever presses the viewer's keys.
//
// Input: the query up to the first NUL byte, then the file's bytes; the
// query is also read as a place.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "backends/find/library_files.h"
#include "backends/find/library_search.h"
#include "backends/find/place.h"
#include "backends/find/viewer_lines.h"
#include "console/console.h"
#include "fuzz_support.h"

namespace {

using namespace tuvonel::find;

std::string folded(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(tuvonel::find::folded(static_cast<unsigned char>(c)));
  return out;
}

void checkSearch(std::string_view queryText, std::string_view bytes) {
  const std::optional<Query> query = queryOf(queryText);
  if (!query) return;
  std::vector<Hit> hits;
  searchText(bytes, *query, 0, hits);
  std::vector<int> expected;
  const std::vector<std::string> lines = viewerLines(bytes);
  for (std::size_t k = 1; k < lines.size(); ++k) {
    const std::string line = folded(lines[k]);
    bool all = true;
    for (const std::string& word : query->words)
      all = all && word.find('\0') == std::string::npos && line.find(word) != std::string::npos;
    if (all) expected.push_back(static_cast<int>(k) - 1);
  }
  if (hits.size() != expected.size()) std::abort();
  for (std::size_t i = 0; i < hits.size(); ++i)
    if (hits[i].line != expected[i] || hits[i].text != lines[static_cast<std::size_t>(hits[i].line) + 1]) std::abort();
}

void checkPlace(std::string_view text) {
  const PlaceLookup found = lookUpPlace(text);
  if (!found.place) {
    for (const char c : found.error)
      if (static_cast<unsigned char>(c) < 32 || c == 127) std::abort();  // nothing raw in the message
    return;
  }
  if (found.place->file >= libraryFiles().size() || found.place->line < 0) std::abort();
  for (const int lastLine : {0, 25, 800})
    for (const std::string& key : routeKeys(*found.place, lastLine))
      if (key != tuvonel::keys::kUp && key != tuvonel::keys::kDown && key != tuvonel::keys::kPageUp &&
          key != tuvonel::keys::kPageDown && key != tuvonel::keys::kReturn)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\0');
  const std::string_view query = input.substr(0, split);
  const std::string_view bytes = split == std::string_view::npos ? std::string_view() : input.substr(split + 1);
  checkSearch(query, bytes);
  checkPlace(query);
  (void)queryOfUtf8(query);
  return 0;
}
