// A terminal too small for the screen shows a notice that fits it.
#include "backends/terminal/size_notice.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "strict_terminal.h"

namespace tuvonel::terminal::testing {
namespace {

TEST(SizeNotice, SaysWhatIsNeededAndFitsTheTerminalCentred) {
  struct Size {
    int columns, rows;
  };
  for (const Size size : {Size{60, 20}, Size{79, 24}, Size{30, 8}, Size{12, 3}}) {
    SCOPED_TRACE(std::to_string(size.columns) + "x" + std::to_string(size.rows));
    StrictTerminal terminal(size.rows, size.columns);
    terminal.feed("old picture, to be gone");
    // The notice goes over text already on the screen, so the test also shows that it clears what
    // was there.
    terminal.feed(sizeNotice(size.columns, size.rows));

    std::string text;  // the rows run together, as wrapped
    int firstRow = 0, lastRow = 0;
    for (int row = 1; row <= size.rows; ++row) {
      std::string line = terminal.rowText(row);
      const auto first = line.find_first_not_of(' ');
      if (first == std::string::npos) continue;
      if (!firstRow) firstRow = row;
      lastRow = row;
      const auto last = line.find_last_not_of(' ');
      // Blank columns on either side, from 0-based positions. An odd remainder can't be split
      // evenly: 5 characters on 12 columns leave 3 and 4, hence the tolerance of 1.
      const int left = static_cast<int>(first), right = size.columns - 1 - static_cast<int>(last);
      EXPECT_LE(std::abs(left - right), 1) << "centred across: " << line;
      text += (text.empty() ? "" : " ") + line.substr(first, last - first + 1);
    }
    // Rows count from 1, so firstRow - 1 are blank above. A blank screen leaves both at 0 and
    // fails here too.
    EXPECT_LE(std::abs((firstRow - 1) - (size.rows - lastRow)), 1) << "centred down";
    EXPECT_EQ(text.find("old picture"), std::string::npos);
    const std::string whole = sizeNoticeText(size.columns, size.rows);
    // Twice the length leaves room for wrapping and margins. 12x3 has 36 cells for 60 characters,
    // so only its first ten are compared.
    if (size.rows * size.columns >= static_cast<int>(whole.size()) * 2)
      EXPECT_EQ(text, whole);
    else
      EXPECT_EQ(whole.find(text.substr(0, 10)), 0u) << "cut short at the end, never garbled";
  }
  EXPECT_EQ(sizeNoticeText(60, 20), "Tuvonel needs a terminal of at least 80x24; this one is 60x20");
}

}  // namespace
}  // namespace tuvonel::terminal::testing
