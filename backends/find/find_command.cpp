#include "backends/find/find_command.h"

#include "backends/find/library_files.h"
#include "backends/find/library_search.h"
#include "console/machine/code_page_437.h"

namespace tuvonel::find {
namespace {

// The colours grep uses: name, number, separator, match.
constexpr std::string_view kNameColour = "\x1b[35m", kNumberColour = "\x1b[32m", kSeparatorColour = "\x1b[36m",
                           kMatchColour = "\x1b[01;31m", kPlain = "\x1b[m";

// Each code as the screen shows it: the control codes as their glyphs, so
// nothing of a line reaches the terminal raw. A tab stays a tab.
void appendShown(std::string& out, std::string_view cp437) {
  for (const char byte : cp437) {
    if (byte == '\t') {
      out.push_back('\t');
    } else {
      out += tuvonel::utf8Of(codePage437Unicode(static_cast<std::uint8_t>(byte)));
    }
  }
}

void coloured(std::string& out, std::string_view colour, std::string_view text, bool on) {
  if (on) out += colour;
  out += text;
  if (on) out += kPlain;
}

}  // namespace

std::string utf8Of(std::string_view cp437Text) {
  std::string out;
  appendShown(out, cp437Text);
  return out;
}

std::string hitLine(std::string_view fileName, int line, std::string_view cp437Text,
                    const std::vector<std::pair<std::size_t, std::size_t>>& spans, bool colour) {
  std::string out;
  coloured(out, kNameColour, fileName, colour);
  coloured(out, kSeparatorColour, ":", colour);
  coloured(out, kNumberColour, std::to_string(line), colour);
  coloured(out, kSeparatorColour, ":", colour);
  std::size_t at = 0;
  for (const auto& [begin, end] : colour ? spans : decltype(spans){}) {
    appendShown(out, cp437Text.substr(at, begin - at));
    out += kMatchColour;
    appendShown(out, cp437Text.substr(begin, end - begin));
    out += kPlain;
    at = end;
  }
  appendShown(out, cp437Text.substr(at));
  return out;
}

int printHits(const std::string& folder, const std::vector<std::string>& words, std::FILE* out, FindOutput how) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
  const std::optional<Query> query = queryOfUtf8(text);
  if (!query) return 1;  // the command line refused a query without a word already
  const std::vector<Hit> hits = searchLibrary(folder, *query);
  std::string output;
  for (const Hit& hit : hits) {
    output +=
        hitLine(libraryFiles()[hit.file].fileName, hit.line, hit.text, matchedSpans(hit.text, *query), how.colour);
    output += '\n';
  }
  std::fwrite(output.data(), 1, output.size(), out);
  std::fflush(out);
  return hits.empty() ? 1 : 0;
}

}  // namespace tuvonel::find
