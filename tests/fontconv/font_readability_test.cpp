// Reads a page of text drawn in each character set back with the tesseract
// OCR engine: a font the engine reads clearly worse than the built-in set is
// one people read worse too.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <future>
#include <string>
#include <vector>

#include "console/machine/default_charset.h"
#include "ocr_page.h"
#include "scratch_folder.h"
#include "tools/fontconv/charset_files.h"

namespace tuvonel::fontconv {
namespace {

// Prose with the digits, capitals and punctuation the library's texts use.
const std::vector<std::string> kSample = {
    "The keyboard buffer holds fifteen keys; a sixteenth is lost.",
    "Write the colour to port 3C9h three times: red, green, blue.",
    "Mode 13h gives 320 by 200 dots in 256 colours (64,000 bytes).",
    "Wait for the vertical retrace, then copy the hidden page over",
    "the visible one, and the picture moves without flicker.",
    "QUICK BROWN FOXES JUMP OVER THE LAZY DOG AT 10:45 ON MONDAY.",
    "Most programs call INT 21h to open a file, read it and close it.",
    "Every example was tested with the compiler of 1990 and 1992.",
    "A mouse driver reports the position in pixels, not in columns.",
    "Hold down Shift and press [F1] for help, or Esc to go back.",
    "Move the window with the arrow keys: left, right, up and down.",
    "Jim's new \"Zip\" game ran at 70 frames a second on a VGA card!",
    "DEF SEG = &HA000: POKE 320 * y + x, c: DEF SEG",
    "IF x < 0 OR y > 199 THEN EXIT SUB ELSE PSET (x, y), 15",
    "mov ax, 0013h ; int 10h ; mov dx, 03DAh ; in al, dx",
    "DIM buffer(1 TO 80) AS STRING * 1: far_ptr = {seg, ofs}",
};

// One set's result as its task hands it back; the text is kept so that a failed check can print
// what the engine made of the page.
struct Reading {
  std::string name;
  double accuracy = 0;
  std::string text;
};

// Every line gets a line feed, the last included, so the sample becomes one string to hold against
// the engine's output.
std::string joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\n";
  return s;
}

// Runs the engine on one picture; its model files and one thread each, so
// that the sets can be read side by side.
std::string ocr(const std::string& picture) {
  // Mode 6 has the engine take the page as one uniform block of text. Its messages are dropped,
  // and the path must hold no single quote, since it stands between two.
  std::string command = "OMP_THREAD_LIMIT=1 tesseract '" + picture + "' stdout --psm 6 -l eng 2>/dev/null";
  std::FILE* pipe = ::popen(command.c_str(), "r");
  // Without a pipe the text is empty, so the failure shows up as a reading to be scored, not as an
  // exception.
  if (!pipe) return {};
  std::string text;
  char buf[4096];
  // The buffer has no closing zero, so the count read sets how much is appended; a count of 0 ends
  // the loop.
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) text.append(buf, n);
  ::pclose(pipe);
  return text;
}

TEST(FontReadability, EverySetReadsAboutAsWellAsTheBuiltInOne) {
  ASSERT_EQ(std::system("tesseract --version >/dev/null 2>&1"), 0)
      << "the OCR engine is missing: run tools/setup.sh (packages tesseract-ocr, tesseract-ocr-eng)";
  tuvonel::testing::ScratchFolder dir;
  std::vector<std::pair<std::string, CharSet>> sets;
  CharSet builtin;
  std::copy(tuvonel::defaultCharSet().begin(), tuvonel::defaultCharSet().end(), builtin.begin());
  // The built-in set must go in first: the limit below is taken from the front result.
  sets.emplace_back("built-in", builtin);
  for (const char* name :
       {"BLOCK.FNT", "ASCII.FNT", "COURIOR.FNT", "COMPUTER.FNT", "ROMAN-1.FNT", "ANTIQUE.FNT", "KIDS-2.FNT"})
    sets.emplace_back(name, readFntFile(std::string(TUVONEL_LIBRARY_DIR) + "/" + name));

  const std::string truth = joined(kSample);
  // Declared after the folder and the truth text, so it is destroyed before them: the futures wait
  // for their tasks, which still use both.
  std::vector<std::future<Reading>> readings;
  for (const auto& [name, set] : sets) {
    std::string picture = (dir.path() / (name + ".pgm")).string();
    writePgm(picture, testing::drawPage(set, kSample, 4));
    // The name and path are copied because they end with this pass of the loop. The async policy
    // forbids putting the work off until get().
    readings.push_back(std::async(std::launch::async, [name, picture, &truth] {
      std::string text = ocr(picture);
      return Reading{name, testing::characterAccuracy(truth, text), text};
    }));
  }
  std::vector<Reading> results;
  // Collected in launch order, whichever task ends first.
  for (auto& r : readings) results.push_back(r.get());

  // Three points of slack: if the built-in set scores 0.95, a font passes from 0.92 up.
  const double floor = results.front().accuracy - 0.03;
  for (const auto& r : results) {
    std::printf("%-13s %5.1f %% of characters read right\n", r.name.c_str(), 100 * r.accuracy);
    EXPECT_GE(r.accuracy, floor) << r.name << " read as:\n" << r.text;
  }
  // The limit above is only relative: with the built-in set at 0.50, fonts at 0.47 would pass.
  EXPECT_GE(results.front().accuracy, 0.85) << "the built-in set itself reads badly:\n" << results.front().text;
}

}  // namespace
}  // namespace tuvonel::fontconv
