#pragma once
// The one search over the library that every display and the command line
// use. A query is one or more words; a hit is a line the viewer shows that
// holds every word, without regard to case in the code page's letters.
// Whole-phrase hits come first, then the files in menu order, then lines.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tuvonel::find {

struct Query {
  std::vector<std::string> words;  // code page 437, folded to lower case
  std::string phrase;              // the words joined by single blanks
};

// The query a text of code page 437 bytes holds: words split at blanks and
// control codes. None when it holds no word.
std::optional<Query> queryOf(std::string_view cp437Text);
// The same from UTF-8 (a command line, a typed field); a character the code
// page lacks can match nothing.
std::optional<Query> queryOfUtf8(std::string_view utf8Text);

// Code page 437 lower case: the ASCII letters and the accented pairs.
unsigned char folded(unsigned char code);

struct Hit {
  std::size_t file;  // index into libraryFiles()
  int line;          // the "Line:" value that shows it in the top row
  std::string text;  // the whole line, code page 437
  bool phrase;       // holds the words as one phrase
};

// A file's text made ready to search: the viewer's lines and one folded copy.
struct PreparedText {
  std::string bytes;
  std::vector<std::pair<std::size_t, std::size_t>> lines;  // element k: [begin, end) of bytes
  std::string folded;                                      // bytes in lower case
  bool zeros = false;                                      // holds zero bytes, which the viewer drops
};
PreparedText prepareText(std::string bytes);
void searchPrepared(const PreparedText& text, const Query& query, std::size_t file, std::vector<Hit>& hits);

// Searches the lines of one file's bytes.
void searchText(std::string_view bytes, const Query& query, std::size_t file, std::vector<Hit>& hits);

// Every hit in the library folder, in order; at most `limit`. A file that
// cannot be read (removed, changed into a folder) gives no hits. Each file
// is read and prepared once and kept while its size and time stay the same,
// so a search after the first reads nothing but the files' status.
std::vector<Hit> searchLibrary(const std::string& folder, const Query& query, std::size_t limit = SIZE_MAX);

// Where each word occurs in `text`: [begin, end) spans, sorted, merged.
std::vector<std::pair<std::size_t, std::size_t>> matchedSpans(std::string_view text, const Query& query);

// One library file's text made ready, read again only when its size, time
// or place changed (the same kept text every search uses); none when it
// cannot be read.
const PreparedText* keptLibraryText(const std::string& folder, std::string_view fileName);

// A file's bytes as the library folder holds them; none when unreadable.
std::optional<std::string> readLibraryFile(const std::string& folder, std::string_view fileName);

}  // namespace tuvonel::find
