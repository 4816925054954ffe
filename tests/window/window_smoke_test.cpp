// The window program as a whole, run as its own process under SDL's dummy
// video and audio drivers in a scratch library folder, with keys typed as
// SDL events each time it waits (the scripted build of the window).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "backends/headless/headless_host.h"
#include "backends/pixels/picture.h"
#include "console/console.h"
#include "console/machine.h"
#include "png_reading.h"

namespace tuvonel::testing {
namespace {

namespace fs = std::filesystem;

// A start font whose every glyph row differs from its neighbours', with the
// eighth dot set in some rows of the line-drawing codes: a picture drawn
// from the wrong glyph, row or dot column cannot match.
std::string testFont() {
  std::string font;
  for (int code = 0; code < 256; ++code)
    for (int row = 0; row < 16; ++row) font.push_back(static_cast<char>((code * 73 + row * 29 + (code >> 3)) & 0xFF));
  return font;
}

class WindowRun : public ::testing::Test {
 protected:
  WindowRun() {
    std::string pattern = (fs::temp_directory_path() / "tuvonel-window-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    folder = pattern;
    write("block.fnt", testFont());
    write("readme.txt", "Heading\nThe first line shown.\nAnd the second.\n");
  }
  ~WindowRun() override { fs::remove_all(folder); }

  void write(const std::string& name, const std::string& bytes) const {
    std::ofstream(folder / name, std::ios::binary) << bytes;
  }

  // Runs the scripted window in the folder with standard input and output
  // not a terminal; returns its exit status (-1 when it did not exit).
  int run(const std::vector<std::string>& steps) {
    const pid_t child = ::fork();
    if (child == 0) {
      if (::chdir(folder.c_str()) != 0) ::_exit(120);
      const int in = ::open("/dev/null", O_RDONLY);
      const int out = ::open("stdout.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(in, 0);
      ::dup2(out, 1);
      ::setenv("SDL_VIDEODRIVER", "dummy", 1);
      ::setenv("SDL_AUDIODRIVER", "dummy", 1);
      std::vector<char*> argv{const_cast<char*>(TUVONEL_SCRIPTED_WINDOW)};
      for (const std::string& step : steps) argv.push_back(const_cast<char*>(step.c_str()));
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      ::_exit(121);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
  }

  std::string standardOutput() const {
    std::ifstream in(folder / "stdout.txt", std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
  }

  std::vector<fs::path> screenshots() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.path().extension() == ".png") found.push_back(entry.path());
    return found;
  }

  fs::path folder;
};

constexpr int kScriptRanOut = 3;

struct RunCase {
  const char* name;
  std::vector<std::string> steps;
  int status;
};

class WindowEnds : public WindowRun, public ::testing::WithParamInterface<RunCase> {};

TEST_P(WindowEnds, WithTheStatusItsKeysLeadTo) {
  const RunCase& c = GetParam();
  EXPECT_EQ(run(c.steps), c.status) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, WindowEnds,
    ::testing::Values(RunCase{"Esc on the main menu", {"esc"}, 0},
                      RunCase{"the window closed", {"quit"}, 0},
                      // Into the font menu and out again: had a key been lost,
                      // the first Esc would have ended the program early.
                      RunCase{"through a menu", {"down,down,return", "esc", "esc"}, 0},
                      RunCase{"full screen and back", {"alt+enter", "alt+enter", "esc"}, 0},
                      RunCase{"the window closed in the viewer", {"return", "quit"}, 0},
                      RunCase{"back from the viewer, then closed", {"return", "esc", "quit"}, 0},
                      RunCase{"keys that do not end it", {"up,down"}, kScriptRanOut}),
    [](const auto& info) {
      std::string name;
      for (const char* p = info.param.name; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return name;
    });

TEST_F(WindowRun, TheErrorStopGoesToStandardOutputWhenItIsNotATerminal) {
  fs::remove(folder / "readme.txt");
  EXPECT_EQ(run({"return"}), 255);
  EXPECT_NE(standardOutput().find("File not found"), std::string::npos) << standardOutput();
}

// What the program shows at its first wait for a key when run in `folder`
// on the headless console: the cells and palette the window's picture must
// be drawn from.
HeadlessHost::Frame firstWait(const fs::path& folder) {
  const fs::path previous = fs::current_path();
  fs::current_path(folder);
  auto machine = std::make_unique<Machine>();
  HeadlessHost host;
  HeadlessHost::Frame shown;
  host.then([&](Machine& m) {
    shown = HeadlessHost::Frame{m.screen(), m.palette, m.glyphs};
    m.keyboard.push(keys::kEscape);
  });
  EXPECT_EQ(runJourney(*machine, host), 0);
  fs::current_path(previous);
  return shown;
}

TEST_F(WindowRun, PrintScreenSavesTheScreenDotForDotFromTheFontFile) {
  ASSERT_EQ(run({"printscreen", "esc"}), 0);
  const auto shots = screenshots();
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0].filename().string().rfind("tuvonel-", 0), 0u);
  const auto picture = readPng(shots[0]);
  ASSERT_TRUE(picture);
  ASSERT_EQ(picture->width, 720);
  ASSERT_EQ(picture->height, 400);

  const std::string font = testFont();
  const HeadlessHost::Frame expected = firstWait(folder);
  ASSERT_EQ(expected.screen.at(5, 18).code, 0xC9) << "the main menu's frame is on the screen";
  // Each dot from the font file's bytes: the cell's glyph row, bit 7 the
  // leftmost dot, the ninth dot as the eighth for 0xC0-0xDF.
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 720; ++x) {
      const Cell cell = expected.screen.at(y / 16 + 1, x / 9 + 1);
      const auto bits = static_cast<std::uint8_t>(font[static_cast<std::size_t>(cell.code * 16 + y % 16)]);
      const int dot = x % 9;
      const bool lit = dot < 8 ? (bits >> (7 - dot)) & 1 : cell.code >= 0xC0 && cell.code <= 0xDF && (bits & 1);
      const int colour = lit ? cell.attribute & 15 : (cell.attribute >> 4) & 7;
      ASSERT_EQ(picture->at(x, y), egaToRgb(expected.palette.registers[static_cast<std::size_t>(colour)]))
          << "dot " << x << "," << y << " of cell code " << int{cell.code};
    }
}

}  // namespace
}  // namespace tuvonel::testing
