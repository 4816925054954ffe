// fontsheet: draws the built-in character set and the library's fonts into
// one PNG contact sheet, and with --sample-out the same paragraph of lower-case
// text in each of them.
//
//   fontsheet --out FILE.png [--sample-out FILE.png] [--scale N] [--columns N]
//             [--builtin TITLE SOURCE] [--set TITLE SOURCE FILE.FNT]...
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/machine/default_charset.h"
#include "tools/fontconv/charset_files.h"
#include "tools/fontconv/contact_sheet.h"
#include "tools/fontconv/text_sample.h"

namespace {

// Mostly lower case, as text is read; the digits and stops show too.
const std::vector<std::string> kSampleParagraph = {
    "the viewer reads the whole file and shows it a page at a time;",
    "move with the arrow keys, page up and page down, or press esc.",
    "mode 13h gives 320 by 200 dots in 256 colours: 64,000 bytes.",
    "quick brown foxes jump over the lazy dog (and back again)!",
};

}  // namespace

int main(int argc, char** argv) {
  using namespace tuvonel::fontconv;
  CharSet builtin;
  std::copy(tuvonel::defaultCharSet().begin(), tuvonel::defaultCharSet().end(), builtin.begin());
  std::string out, sampleOut;
  SheetLayout layout;
  std::vector<SheetEntry> entries;
  try {
    for (int i = 1; i < argc; ++i) {
      auto need = [&](int n) {
        if (i + n >= argc) throw std::runtime_error(std::string("missing values after ") + argv[i]);
      };
      if (!std::strcmp(argv[i], "--out")) {
        need(1);
        out = argv[++i];
      } else if (!std::strcmp(argv[i], "--sample-out")) {
        need(1);
        sampleOut = argv[++i];
      } else if (!std::strcmp(argv[i], "--scale") || !std::strcmp(argv[i], "--columns")) {
        need(1);
        int v = std::atoi(argv[i + 1]);
        if (v < 1 || v > 16) throw std::runtime_error(std::string("bad value for ") + argv[i]);
        (argv[i][2] == 's' ? layout.scale : layout.columns) = v;
        ++i;
      } else if (!std::strcmp(argv[i], "--builtin")) {
        need(2);
        entries.push_back({argv[i + 1], argv[i + 2], builtin});
        i += 2;
      } else if (!std::strcmp(argv[i], "--set")) {
        need(3);
        entries.push_back({argv[i + 1], argv[i + 2], readFntFile(argv[i + 3])});
        i += 3;
      } else {
        throw std::runtime_error(std::string("unknown argument ") + argv[i]);
      }
    }
    if (out.empty() || entries.empty())
      throw std::runtime_error(
          "usage: fontsheet --out FILE.png [--sample-out FILE.png] [--scale N] [--columns N] [--builtin TITLE SOURCE] "
          "[--set TITLE SOURCE FILE]...");
    writePng(out, renderContactSheet(entries, builtin, layout));
    if (!sampleOut.empty()) writePng(sampleOut, renderTextSamples(entries, builtin, kSampleParagraph, 2));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "fontsheet: %s\n", e.what());
    return 1;
  }
  return 0;
}
