#include "backends/pixels/user_dirs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>

namespace tuvonel::pixels {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

void skipBlanks(std::string_view& text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
}

// $HOME or ${HOME} at the start of `at`, taken off; $HOMEX is another variable.
bool takeHome(std::string_view& at) {
  if (at.starts_with("${HOME}")) {
    at.remove_prefix(7);
    return true;
  }
  if (!at.starts_with("$HOME")) return false;
  const char after = at.size() > 5 ? at[5] : '\0';
  if (std::isalnum(static_cast<unsigned char>(after)) || after == '_') return false;
  at.remove_prefix(5);
  return true;
}

struct Word {
  std::string text;
  bool fromHome = false;  // began with $HOME, which is cut off
};

// The shell's word after '=': double quotes (a backslash escaping $ ` " or
// \ there), single quotes (taken as they are) and bare characters (a
// backslash escaping any), up to a blank. Nothing when a quote is left
// open, another word or command follows, or the shell would expand
// something besides a leading $HOME.
std::optional<Word> shellWord(std::string_view rest) {
  constexpr std::string_view kEscapedInQuotes = "$`\"\\";
  constexpr std::string_view kNotAPlainWord = "$`;&|<>()";
  Word word;
  bool inQuotes = false, nothingYet = true;
  const auto add = [&](char c) {
    word.text += c;
    nothingYet = false;
  };
  for (;;) {
    if (nothingYet && takeHome(rest)) {
      word.fromHome = true;
      nothingYet = false;
      continue;
    }
    if (rest.empty()) {
      if (inQuotes) return std::nullopt;
      break;
    }
    const char c = rest.front();
    rest.remove_prefix(1);
    if (inQuotes) {
      if (c == '"') {
        inQuotes = false;
      } else if (c == '\\' && !rest.empty() && kEscapedInQuotes.find(rest.front()) != std::string_view::npos) {
        add(rest.front());
        rest.remove_prefix(1);
      } else if (c == '$' || c == '`') {
        return std::nullopt;
      } else {
        add(c);
      }
      continue;
    }
    if (isBlank(c)) break;
    if (c == '"') {
      inQuotes = true;
    } else if (c == '\'') {
      const std::size_t end = rest.find('\'');
      if (end == std::string_view::npos) return std::nullopt;
      for (char quoted : rest.substr(0, end)) add(quoted);
      rest.remove_prefix(end + 1);
    } else if (c == '\\') {
      if (rest.empty()) return std::nullopt;  // continued on the next line: not ours to follow
      add(rest.front());
      rest.remove_prefix(1);
    } else if (kNotAPlainWord.find(c) != std::string_view::npos) {
      return std::nullopt;
    } else {
      add(c);
    }
  }
  skipBlanks(rest);
  if (!rest.empty() && rest.front() != '#') return std::nullopt;
  return word;
}

}  // namespace

std::string userDirOf(std::string_view text, std::string_view name, const std::string& home) {
  std::string found;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    skipBlanks(line);
    if (!line.starts_with(name) || line.substr(name.size(), 1) != "=") continue;
    line.remove_prefix(name.size() + 1);
    const std::optional<Word> word = shellWord(line);
    if (!word) continue;
    std::string value = word->fromHome ? home + word->text : word->text;
    if (word->fromHome && home.empty()) continue;
    if (!value.starts_with('/')) continue;  // relative to nothing the user chose
    found = std::move(value);
  }
  return found;
}

std::optional<std::string> readSmallRegularFile(const std::filesystem::path& file, std::size_t mostBytes) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat status {};
  std::optional<std::string> bytes;
  if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && static_cast<std::size_t>(status.st_size) <= mostBytes) {
    std::string read(mostBytes + 1, '\0');
    std::size_t got = 0;
    for (;;) {
      const ssize_t n = ::read(fd, read.data() + got, read.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
      if (got == read.size()) break;
    }
    if (got <= mostBytes) {  // it may have grown since: then it is not taken
      read.resize(got);
      bytes = std::move(read);
    }
  }
  ::close(fd);
  return bytes;
}

}  // namespace tuvonel::pixels
