#include "backends/common/quoted_text.h"

#include <unistd.h>

#include <cstdint>
#include <system_error>

namespace tuvonel::launch {
namespace {

// The length of the printable character at the start of `text`, or 0 when
// its first byte is to be escaped: a C0 or C1 control, DEL, a
// bidirectional control, or a byte that starts no well-formed UTF-8 character.
std::size_t printableLength(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t lead = byte(0);
  if (lead < 0x20 || lead == 0x7F) return 0;
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  char32_t code = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i) & 0x3F);
  }
  const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  if (code <= 0x9F) return 0;  // C1 controls: some terminals obey them
  // Bidirectional controls: shown as they are, they reorder the rest of the
  // line ("txt.exe" shown as "exe.txt").
  if (code == 0x061C || code == 0x200E || code == 0x200F || (code >= 0x202A && code <= 0x202E) ||
      (code >= 0x2066 && code <= 0x2069))
    return 0;
  return length;
}

bool needsEscapes(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = printableLength(text.substr(at));
    if (length == 0) return true;
    at += length;
  }
  return false;
}

// `quotes`: inside $'...', where \ and ' are escaped too.
std::string escaped(std::string_view text, bool quotes) {
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = printableLength(text.substr(at));
    if (length == 0) {
      const auto byte = static_cast<std::uint8_t>(text[at]);
      out += '\\';
      out += static_cast<char>('0' + (byte >> 6));
      out += static_cast<char>('0' + ((byte >> 3) & 7));
      out += static_cast<char>('0' + (byte & 7));
      ++at;
      continue;
    }
    if (quotes && (text[at] == '\\' || text[at] == '\'')) out += '\\';
    out.append(text.substr(at, length));
    at += length;
  }
  return out;
}

}  // namespace

std::string shellQuoted(std::string_view text) {
  if (needsEscapes(text)) return "$'" + escaped(text, true) + "'";
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::string withoutControls(std::string_view text) { return escaped(text, false); }

std::string failedFileLine(std::string_view program, std::string_view file, const std::string& folder) {
  if (file.empty()) return {};
  std::string where = folder;
  if (where.empty()) {
    char here[4096];
    where = getcwd(here, sizeof here) ? here : ".";
  }
  return std::string(program) + ": the file was " + shellQuoted(file) + ", looked for in " + shellQuoted(where) + "\n";
}

}  // namespace tuvonel::launch
