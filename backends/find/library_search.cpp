#include "backends/find/library_search.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <iterator>
#include <map>

#include "backends/find/library_files.h"
#include "backends/find/viewer_lines.h"
#include "backends/keys/utf8_decoder.h"
#include "console/machine/code_page_437.h"
#include "console/machine/name_match.h"

namespace tuvonel::find {
namespace {

constexpr std::array<unsigned char, 256> kFolded = [] {
  std::array<unsigned char, 256> table{};
  for (int i = 0; i < 256; ++i) table[i] = static_cast<unsigned char>(i);
  for (int c = 'A'; c <= 'Z'; ++c) table[c] = static_cast<unsigned char>(c + 32);
  // Code page 437's capitals and their small letters.
  constexpr std::pair<int, int> kPairs[] = {{0x80, 0x87}, {0x9A, 0x81}, {0x90, 0x82}, {0x8E, 0x84},
                                            {0x8F, 0x86}, {0x92, 0x91}, {0x99, 0x94}, {0xA5, 0xA4}};
  for (auto [upper, lower] : kPairs) table[upper] = static_cast<unsigned char>(lower);
  return table;
}();

std::string foldedText(std::string_view text) {
  std::string out(text.size(), '\0');
  for (std::size_t i = 0; i < text.size(); ++i)
    out[i] = static_cast<char>(kFolded[static_cast<unsigned char>(text[i])]);
  return out;
}

bool separates(unsigned char code) { return code <= ' ' || code == 127; }

// A word the code page cannot spell: no line can hold it.
constexpr char kUnspellable = '\0';

}  // namespace

unsigned char folded(unsigned char code) { return kFolded[code]; }

std::optional<Query> queryOf(std::string_view cp437Text) {
  Query query;
  std::string word;
  auto endWord = [&] {
    if (!word.empty()) query.words.push_back(foldedText(word));
    word.clear();
  };
  for (const char c : cp437Text) {
    if (separates(static_cast<unsigned char>(c)) && c != kUnspellable) {
      endWord();
    } else {
      word.push_back(c);
    }
  }
  endWord();
  if (query.words.empty()) return std::nullopt;
  for (const std::string& w : query.words) query.phrase += (query.phrase.empty() ? "" : " ") + w;
  return query;
}

std::optional<Query> queryOfUtf8(std::string_view utf8Text) {
  // Control codes separate words; the decoder would drop them and join the words.
  std::string text(utf8Text);
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = ' ';
  std::string cp437;
  for (const char32_t character : keys::decodeUtf8(text)) {
    const int code = codePage437CodeOrLookAlikeOf(character);
    cp437.push_back(code < 0 ? kUnspellable : static_cast<char>(code));
  }
  return queryOf(cp437);
}

PreparedText prepareText(std::string bytes) {
  PreparedText text;
  text.bytes = std::move(bytes);
  text.zeros = text.bytes.find('\0') != std::string::npos;
  text.lines = viewerLineSpans(text.bytes);
  text.folded = foldedText(std::string_view(text.bytes).substr(0, text.lines.empty() ? 0 : text.lines.back().second));
  return text;
}

void searchPrepared(const PreparedText& prepared, const Query& query, std::size_t file, std::vector<Hit>& hits) {
  if (std::any_of(query.words.begin(), query.words.end(),
                  [](const std::string& word) { return word.find(kUnspellable) != std::string::npos; }))
    return;
  const std::vector<std::pair<std::size_t, std::size_t>>& lines = prepared.lines;
  const std::string_view bytes = prepared.bytes;
  // Zero bytes, which the viewer drops, are rare enough to take the slow way.
  if (prepared.zeros) {
    const std::vector<std::string> shown = viewerLines(bytes);
    for (std::size_t element = 1; element < shown.size(); ++element) {
      const std::string low = foldedText(shown[element]);
      if (std::all_of(query.words.begin(), query.words.end(),
                      [&](const std::string& word) { return low.find(word) != std::string::npos; }))
        hits.push_back({.file = file,
                        .line = static_cast<int>(element) - 1,
                        .text = shown[element],
                        .phrase = query.words.size() == 1 || low.find(query.phrase) != std::string::npos});
    }
    return;
  }
  // The first word looked for across the whole folded text, the others in
  // the lines that hold it.
  if (lines.size() < 2) return;
  const std::string_view text = prepared.folded;
  const std::string& first = query.words.front();
  std::size_t element = 1;
  for (std::size_t at = text.find(first, lines[1].first); at != std::string_view::npos;) {
    while (element < lines.size() && lines[element].second < at + first.size()) ++element;
    if (element == lines.size()) break;
    const auto [begin, end] = lines[element];
    if (at < begin) {  // across a line end: look again from this line
      at = text.find(first, begin);
      continue;
    }
    const std::string_view line = text.substr(begin, end - begin);
    const bool all = std::all_of(query.words.begin() + 1, query.words.end(),
                                 [&](const std::string& word) { return line.find(word) != std::string_view::npos; });
    if (all)
      hits.push_back({.file = file,
                      .line = static_cast<int>(element) - 1,
                      .text = std::string(bytes.substr(begin, end - begin)),
                      .phrase = query.words.size() == 1 || line.find(query.phrase) != std::string_view::npos});
    if (++element == lines.size()) break;
    at = text.find(first, lines[element].first);
  }
}

void searchText(std::string_view bytes, const Query& query, std::size_t file, std::vector<Hit>& hits) {
  searchPrepared(prepareText(std::string(bytes)), query, file, hits);
}

namespace {

// The plain file at `path`, its status (taken before the read) in `status`.
std::optional<std::string> readFileAt(const std::string& path, struct stat& status) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  // A file changed while it is read gives what was there: reading stops at
  // the end it has then, and never past a bound.
  constexpr std::size_t kMostBytes = 64u << 20;
  std::string bytes;
  std::array<char, 1 << 16> chunk;
  for (;;) {
    const ssize_t n = ::read(fd, chunk.data(), chunk.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    bytes.append(chunk.data(), static_cast<std::size_t>(n));
    if (bytes.size() >= kMostBytes) break;
  }
  ::close(fd);
  return bytes;
}

}  // namespace

std::optional<std::string> readLibraryFile(const std::string& folder, std::string_view fileName) {
  const ResolvedName resolved = resolveName(fileName, folder);
  if (resolved.status != ResolvedName::Status::found) return std::nullopt;
  struct stat status {};
  return readFileAt(resolved.path, status);
}

namespace {

// A library file as last read: where it was found, its status then, and its text.
struct KeptFile {
  std::string path;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = -1;
  timespec changed{};
  PreparedText text;
};

bool sameStatus(const KeptFile& kept, const struct stat& now) {
  return kept.device == now.st_dev && kept.inode == now.st_ino && kept.size == now.st_size &&
         kept.changed.tv_sec == now.st_mtim.tv_sec && kept.changed.tv_nsec == now.st_mtim.tv_nsec;
}

}  // namespace

// The file's text, read again only when it changed (or moved, or went).
const PreparedText* keptLibraryText(const std::string& folder, std::string_view fileName) {
  static std::map<std::string, KeptFile> kept;
  const std::string key = folder + '\0' + std::string(fileName);
  auto found = kept.find(key);
  struct stat now {};
  if (found != kept.end() && ::stat(found->second.path.c_str(), &now) == 0 && sameStatus(found->second, now))
    return &found->second.text;
  if (found != kept.end()) kept.erase(found);
  const ResolvedName resolved = resolveName(fileName, folder);
  if (resolved.status != ResolvedName::Status::found) return nullptr;
  std::optional<std::string> bytes = readFileAt(resolved.path, now);
  if (!bytes) return nullptr;
  // Kept with the status from before the read: a change during it is seen next time.
  KeptFile file{.path = resolved.path,
                .device = now.st_dev,
                .inode = now.st_ino,
                .size = now.st_size,
                .changed = now.st_mtim,
                .text = prepareText(std::move(*bytes))};
  return &kept.insert_or_assign(key, std::move(file)).first->second.text;
}

std::vector<Hit> searchLibrary(const std::string& folder, const Query& query, std::size_t limit) {
  std::vector<Hit> hits;
  const std::vector<LibraryFile>& files = libraryFiles();
  for (std::size_t i = 0; i < files.size(); ++i)
    if (const PreparedText* text = keptLibraryText(folder, files[i].fileName)) searchPrepared(*text, query, i, hits);
  // Files come in menu order and lines in order already: phrases first keeps the rest.
  std::stable_partition(hits.begin(), hits.end(), [](const Hit& hit) { return hit.phrase; });
  if (hits.size() > limit) hits.resize(limit);
  return hits;
}

std::vector<std::pair<std::size_t, std::size_t>> matchedSpans(std::string_view text, const Query& query) {
  const std::string low = foldedText(text);
  std::vector<std::pair<std::size_t, std::size_t>> spans;
  for (const std::string& word : query.words) {
    if (word.empty()) continue;
    for (std::size_t at = low.find(word); at != std::string::npos; at = low.find(word, at + 1))
      spans.emplace_back(at, at + word.size());
  }
  std::sort(spans.begin(), spans.end());
  std::vector<std::pair<std::size_t, std::size_t>> merged;
  for (const auto& span : spans) {
    if (!merged.empty() && span.first <= merged.back().second) {
      merged.back().second = std::max(merged.back().second, span.second);
    } else {
      merged.push_back(span);
    }
  }
  return merged;
}

}  // namespace tuvonel::find
