/*
 * Settles a search or a place request before the program runs. Search words win over a place and
 * end the run with the status the printing returns; a place is looked up, its file read to count
 * the viewer's lines, and the route built from that count. With neither, the empty result lets the
 * program start with nothing typed.
 */
#include "backends/find/place_start.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "backends/common/quoted_text.h"
#include "backends/find/find_command.h"
#include "backends/find/library_files.h"
#include "backends/find/library_search.h"
#include "backends/find/place.h"
#include "backends/find/viewer_lines.h"

namespace tuvonel::find {

PlaceStart prepareFindOrPlace(std::string_view programName, const std::string& library,
                              const std::vector<std::string>& findWords, const std::optional<std::string>& place) {
  const std::string name(programName);
  if (!findWords.empty()) {
    const char* noColour = std::getenv("NO_COLOR");
    // Colour needs a terminal on standard output; a NO_COLOR that is set but empty does not turn
    // it off.
    const bool colour = isatty(STDOUT_FILENO) && !(noColour && *noColour);
    return {.exitNow = printHits(library, findWords, stdout, {.colour = colour}), .keys = {}};
  }
  if (!place) return {};
  const PlaceLookup found = lookUpPlace(*place);
  if (!found.place) {
    std::fprintf(stderr, "%s: %s\n", name.c_str(), found.error.c_str());
    return {.exitNow = 2, .keys = {}};
  }
  const std::string_view fileName = libraryFiles()[found.place->file].fileName;
  const std::optional<std::string> bytes = readLibraryFile(library, fileName);
  const std::size_t lines = bytes ? viewerLineSpans(*bytes).size() : 0;
  if (lines == 0) {
    std::fprintf(stderr, "%s: %s is missing or empty in the library %s\n", name.c_str(),
                 launch::shellQuoted(fileName).c_str(), launch::shellQuoted(library).c_str());
    return {.exitNow = 2, .keys = {}};
  }
  // Lines count from element 0, so the last one is the count less one.
  return {.exitNow = std::nullopt, .keys = routeKeys(*found.place, static_cast<int>(lines) - 1)};
}

}  // namespace tuvonel::find
