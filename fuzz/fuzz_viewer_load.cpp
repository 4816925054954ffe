// The viewer loading arbitrary bytes as readme.txt into its line store: a
// whole journey on the headless console that opens it from the main menu,
// presses a few keys taken from the input, then Esc, Esc.
//
// Input: the file's bytes first; from the end, the keys pressed in the viewer.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "backends/headless/headless_host.h"
#include "console/console.h"
#include "console/machine/machine.h"
#include "fuzz_support.h"

namespace tuvonel::fuzz {
namespace {

const std::string kKeys[] = {keys::kUp, keys::kDown,   keys::kPageUp,      keys::kPageDown,
                             "x",       keys::kReturn, keys::extended(59), keys::extended(71)};
bool isScrollKey(const std::string& key) {
  return key == keys::kUp || key == keys::kDown || key == keys::kPageUp || key == keys::kPageDown;
}

std::string rowText(const Page& page, int row) {
  std::string text;
  for (int column = 1; column <= kColumns; ++column) text.push_back(static_cast<char>(page.at(row, column).code));
  return text;
}

std::string statusLine(int top, int lastLine) {
  std::string text = "Use arrows,(ESC) Exit | Time: 12:00:00 | Line:  " + std::to_string(top) + " / " +
                     std::to_string(lastLine) + "  | File: readme.txt";
  text.resize(kColumns, ' ');
  return text;
}

// The top line and last line number the status line shows.
struct Status {
  int top, lastLine;
};
Status statusOf(const Page& page) {
  const std::string row = rowText(page, 24);
  Status s{-1, -1};
  FUZZ_CHECK(std::sscanf(row.c_str(), "Use arrows,(ESC) Exit | Time: 12:00:00 | Line: %d / %d", &s.top, &s.lastLine) ==
             2);
  FUZZ_CHECK(row == statusLine(s.top, s.lastLine));
  return s;
}

void startOnce() {
  static bool started = false;
  if (started) return;
  started = true;
  scratchFolder();   // the current directory from now on
  std::string font;  // the start font the program loads: glyph c filled with c
  for (int c = 0; c < 256; ++c) font.append(16, static_cast<char>(c));
  scratchFolder().write("block.fnt", font);
}

}  // namespace
}  // namespace tuvonel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tuvonel;
  using namespace tuvonel::fuzz;
  startOnce();
  FuzzedDataProvider in(data, size);
  std::vector<std::string> walk(static_cast<std::size_t>(in.ConsumeIntegralInRange<int>(0, 8)));
  for (std::string& key : walk) key = kKeys[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kKeys) - 1)];
  const std::string bytes = in.ConsumeRemainingBytesAsString();
  scratchFolder().write("readme.txt", bytes);

  // seen[0]: the viewer at entry; seen[i + 1]: after walk[i].
  Page menu, afterEsc;
  std::vector<Page> seen(walk.size() + 1);
  Machine machine;
  HeadlessHost host;
  host.setInteractive(false);  // the error stop writes to standard output and ends
  host.then([&](Machine& m) {
    menu = m.screen();
    m.keyboard.push(keys::kReturn);  // README.TXT is the first item
  });
  for (std::size_t i = 0; i <= walk.size(); ++i)
    host.then([&, i](Machine& m) {
      seen[i] = m.screen();
      m.keyboard.push(i < walk.size() ? walk[i] : keys::kEscape);
    });
  host.then([&](Machine& m) {
    afterEsc = m.screen();
    m.keyboard.push(keys::kEscape);
  });

  int exitCode = -1;
  try {
    exitCode = runJourney(machine, host);
  } catch (const JourneyEnded&) {
    fail(__FILE__, __LINE__, "the program waited for more keys than the journey has");
  }

  if (bytes.empty() || bytes[0] == '\x1a') {
    // Nothing to read: the first read fails before the viewer draws.
    FUZZ_CHECK(exitCode == 255);
    FUZZ_CHECK(host.standardOutput().rfind("\r\nInput past end of file", 0) == 0);
    return 0;
  }
  FUZZ_CHECK(exitCode == 0);
  FUZZ_CHECK(afterEsc == menu);  // Esc gives the menu back cell for cell
  FUZZ_CHECK(machine.file.isOpen() == false);

  const auto returns = static_cast<int>(std::count(bytes.begin(), bytes.end(), '\r'));
  int lastLine = -1;
  for (std::size_t i = 0; i < walk.size(); ++i) {
    if (!isScrollKey(walk[i])) {
      FUZZ_CHECK(seen[i + 1] == seen[i]);  // other keys draw nothing
      continue;
    }
    const Status now = statusOf(seen[i + 1]);
    if (lastLine < 0) lastLine = now.lastLine;
    FUZZ_CHECK(now.lastLine == lastLine);
    FUZZ_CHECK(lastLine >= 0 && lastLine <= 800 &&
               lastLine <= returns);  // at most 801 lines, each but the last ends in CR
    FUZZ_CHECK(now.top >= 0 && now.top <= std::max(0, lastLine - 1));
    // The first scroll key may follow a start whose status line the text's
    // own control codes overwrote; compare only with known tops after it.
    for (std::size_t j = i; j-- > 0;) {
      if (!isScrollKey(walk[j])) continue;
      const int before = statusOf(seen[j + 1]).top;
      if (walk[i] == keys::kUp || walk[i] == keys::kPageUp) FUZZ_CHECK(now.top <= before);
      if (walk[i] == keys::kDown || walk[i] == keys::kPageDown) FUZZ_CHECK(now.top >= before);
      break;
    }
  }
  return 0;
}
