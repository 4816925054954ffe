/*
 * Builds the notice for a terminal too small for the screen: one sentence is wrapped to the
 * terminal's width, cut to its height, centred, and returned with its escape sequences as a single
 * string for the caller to send.
 */
#include "backends/terminal/size_notice.h"

#include <sstream>
#include <vector>

#include "backends/terminal/screen_placement.h"
#include "backends/terminal/terminal_sequences.h"
#include "console/machine/cell.h"

namespace tuvonel::terminal {
namespace {

// Words to lines of at most `width` characters; a longer word is cut.
std::vector<std::string> wrapped(const std::string& text, int width) {
  std::vector<std::string> lines;
  std::istringstream words(text);
  std::string word, line;
  while (words >> word) {
    // At width 10 a 25-character word gives two lines of 10, and the last 5 characters start the
    // next line. A width below 1 would never shorten the word, so the caller checks the size
    // first.
    while (static_cast<int>(word.size()) > width) {
      if (!line.empty()) {
        lines.push_back(line);
        line.clear();
      }
      lines.push_back(word.substr(0, static_cast<std::size_t>(width)));
      word.erase(0, static_cast<std::size_t>(width));
    }
    if (word.empty()) continue;
    if (line.empty()) {
      line = word;
    } else if (static_cast<int>(line.size() + 1 + word.size()) <= width) {
      line += ' ' + word;
    } else {
      lines.push_back(line);
      line = word;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

std::string sizeNoticeText(int columns, int rows) {
  return "Tuvonel needs a terminal of at least " + std::to_string(kColumns) + "x" + std::to_string(kFewestRows) +
         "; this one is " + std::to_string(columns) + "x" + std::to_string(rows);
}

std::string sizeNotice(int columns, int rows) {
  std::string out(kBeginUpdate);
  out += "\x1b[r\x1b[0m\x1b[2J";
  if (columns >= 1 && rows >= 1) {
    std::vector<std::string> lines = wrapped(sizeNoticeText(columns, rows), columns);
    if (static_cast<int>(lines.size()) > rows) lines.resize(static_cast<std::size_t>(rows));
    // With 24 rows and 3 lines, top is 1 + 21 / 2 = 11, and the odd row is left below. The cut
    // above keeps top at 1 or more.
    const int top = 1 + (rows - static_cast<int>(lines.size())) / 2;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const int column = 1 + (columns - static_cast<int>(lines[i].size())) / 2;
      out += "\x1b[" + std::to_string(top + static_cast<int>(i)) + ";" + std::to_string(column) + "H" + lines[i];
    }
  }
  out += kEndUpdate;
  return out;
}

}  // namespace tuvonel::terminal
