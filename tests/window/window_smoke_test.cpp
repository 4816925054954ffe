// The window program as a whole, run as its own process under SDL's dummy
// video and audio drivers in a scratch library folder, with keys typed as
// SDL events each time it waits (the scripted build of the window).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "backends/headless/headless_host.h"
#include "backends/pixels/picture.h"
#include "backends/pixels/screenshot_file.h"
#include "console/console.h"
#include "console/machine/machine.h"
#include "console/session.h"
#include "png_reading.h"
#include "scratch_folder.h"
#include "start_up/start_up.h"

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
    write("block.fnt", testFont());
    write("readme.txt", "Heading\nThe first line shown.\nAnd the second.\n");
  }
  void write(const std::string& name, const std::string& bytes) const { scratch.write(name, bytes); }

  // Runs the scripted window in the folder with standard input and output
  // not a terminal, its home and pictures folders in the scratch folder too;
  // returns its exit status (-1 when it did not exit). `fileSizeLimit`: as
  // `ulimit -f` sets it, in bytes.
  int run(const std::vector<std::string>& steps, bool withPicturesFolder = true, rlim_t fileSizeLimit = RLIM_INFINITY) {
    return runProgram(
        TUVONEL_SCRIPTED_WINDOW, steps,
        [] {
          ::setenv("SDL_VIDEODRIVER", "dummy", 1);
          ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        },
        withPicturesFolder, fileSizeLimit);
  }

  // `binary` in the folder, its environment changed by `environment`, its
  // standard error kept.
  int runProgram(const char* binary, const std::vector<std::string>& arguments,
                 const std::function<void()>& environment, bool withPicturesFolder = true,
                 rlim_t fileSizeLimit = RLIM_INFINITY) {
    fs::create_directories(folder / "home");
    if (withPicturesFolder) fs::create_directories(pictures());
    const pid_t child = ::fork();
    if (child == 0) {
      if (::chdir(folder.c_str()) != 0) ::_exit(120);
      ::setenv("HOME", (folder / "home").c_str(), 1);
      ::setenv("XDG_CONFIG_HOME", (folder / "home" / ".config").c_str(), 1);
      if (withPicturesFolder)
        ::setenv("XDG_PICTURES_DIR", pictures().c_str(), 1);
      else
        ::unsetenv("XDG_PICTURES_DIR");
      const rlimit limit{fileSizeLimit, fileSizeLimit};
      ::setrlimit(RLIMIT_FSIZE, &limit);
      const int in = ::open("/dev/null", O_RDONLY);
      const int out = ::open("stdout.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int errors = ::open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(in, 0);
      ::dup2(out, 1);
      ::dup2(errors, 2);
      ::alarm(60);  // a run that never ends is ended, and the test goes on
      environment();
      std::vector<char*> argv{const_cast<char*>(binary)};
      for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      ::_exit(121);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
  }

  std::string standardOutput() const { return contentOf("stdout.txt"); }
  std::string standardError() const { return contentOf("stderr.txt"); }

  std::string contentOf(const std::string& name) const {
    std::ifstream in(folder / name, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
  }

  fs::path pictures() const { return folder / "pictures"; }

  std::vector<fs::path> screenshots(const fs::path& in) const {
    std::vector<fs::path> found;
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(in, error))
      if (entry.path().extension() == ".png") found.push_back(entry.path());
    return found;
  }
  std::vector<fs::path> screenshots() const { return screenshots(pictures()); }

  ScratchFolder scratch{{.prefix = "tuvonel-window", .enter = false}};
  const fs::path folder = scratch.path();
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

INSTANTIATE_TEST_SUITE_P(Runs, WindowEnds,
                         ::testing::Values(RunCase{"Esc on the main menu", {"esc"}, 0},
                                           RunCase{"the window closed", {"quit"}, 0},
                                           // Into the font menu and out again: had a key been lost,
                                           // the first Esc would have ended the program early.
                                           RunCase{"through a menu", {"down,down,return", "esc", "esc"}, 0},
                                           RunCase{"full screen and back", {"alt+enter", "alt+enter", "esc"}, 0},
                                           RunCase{"the window closed in the viewer", {"return", "quit"}, 0},
                                           RunCase{"back from the viewer, then closed", {"return", "esc", "quit"}, 0},
                                           RunCase{"keys that do not end it", {"up,down"}, kScriptRanOut},
                                           // Had the click missed ENTER THE TUTORIAL, the first Esc would end it.
                                           RunCase{"a click on an item", {"click:14:30", "esc", "esc"}, 0},
                                           RunCase{"a tap on an item", {"tap:14:30", "esc", "esc"}, 0},
                                           RunCase{"the wheel in the viewer, the right button out of it",
                                                   {"click:8:30", "wheel:3", "rightclick:5:5", "esc"},
                                                   0}),
                         [](const auto& info) {
                           std::string name;
                           for (const char* p = info.param.name; *p; ++p)
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return name;
                         });

// The sound library leaves its files (a cookie, a runtime folder) wherever
// its device is opened; a run that never beeps never opens it. Its own
// driver choice is kept, so the real one would be found.
TEST_F(WindowRun, ARunWithoutABeepLeavesNothingInTheHomeOrTemporaryFolder) {
  fs::create_directories(folder / "tmp");
  const int status = runProgram(TUVONEL_SCRIPTED_WINDOW, {"down,down,return", "esc", "return", "esc", "esc"}, [this] {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::unsetenv("SDL_AUDIODRIVER");
    ::unsetenv("XDG_RUNTIME_DIR");
    ::unsetenv("PULSE_SERVER");
    ::setenv("TMPDIR", (folder / "tmp").c_str(), 1);
  });
  EXPECT_EQ(status, 0) << standardError();
  for (const char* place : {"home", "tmp"}) {
    std::vector<std::string> left;
    for (const auto& entry : fs::recursive_directory_iterator(folder / place))
      left.push_back(fs::relative(entry.path(), folder).string());
    EXPECT_TRUE(left.empty()) << ::testing::PrintToString(left);
  }
}

TEST_F(WindowRun, TheErrorStopGoesToStandardOutputWhenItIsNotATerminal) {
  fs::remove(folder / "readme.txt");
  EXPECT_EQ(run({"return"}), 255);
  EXPECT_NE(standardOutput().find("File not found"), std::string::npos) << standardOutput();
  EXPECT_EQ(standardError().rfind("tuvonel-window: File not found in module LIB      at address 1F4A:", 0), 0u)
      << "repeated where it stays once the window is gone: " << standardError();
  // The scripted window reads the current folder: the one it was started in.
  EXPECT_NE(
      standardError().find("\ntuvonel-window: the file was 'readme.txt', looked for in '" + folder.string() + "'\n"),
      std::string::npos)
      << standardError();
}

struct NoDisplayCase {
  const char* name;
  std::function<void()> environment;
  std::string said;  // the start of the one line on standard error
};

void PrintTo(const NoDisplayCase& c, std::ostream* out) { *out << c.name; }

class WithoutADisplay : public WindowRun, public ::testing::WithParamInterface<NoDisplayCase> {};

// SDL would fall back to a driver that shows nothing and wait there for
// keys no one can type.
TEST_P(WithoutADisplay, TheWindowSaysSoInOneLineAndEndsWithStatus1) {
  const NoDisplayCase& c = GetParam();
  EXPECT_EQ(runProgram(TUVONEL_WINDOW, {},
                       [&] {
                         ::unsetenv("DISPLAY");
                         ::unsetenv("WAYLAND_DISPLAY");
                         ::unsetenv("SDL_VIDEODRIVER");
                         c.environment();
                       }),
            1);
  const std::string said = standardError();
  EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
  EXPECT_EQ(said.substr(0, c.said.size()), c.said) << said;
}

const std::string kNoDisplay =
    "tuvonel-window: no display: set DISPLAY or WAYLAND_DISPLAY, or run in a terminal with tuvonel\n";

INSTANTIATE_TEST_SUITE_P(
    Environments, WithoutADisplay,
    ::testing::Values(NoDisplayCase{"NothingSet", [] {}, kNoDisplay},
                      NoDisplayCase{"AllEmpty",
                                    [] {
                                      ::setenv("DISPLAY", "", 1);
                                      ::setenv("WAYLAND_DISPLAY", "", 1);
                                      ::setenv("SDL_VIDEODRIVER", "", 1);
                                    },
                                    kNoDisplay},
                      NoDisplayCase{"ADisplayNoOneListensOn",
                                    [] { ::setenv("WAYLAND_DISPLAY", "/nonexistent/wayland-socket", 1); },
                                    "tuvonel-window: cannot reach the display"}),
    [](const ::testing::TestParamInfo<NoDisplayCase>& info) { return std::string(info.param.name); });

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
  EXPECT_EQ(runOnConsole(*machine, host, [] { startUp(Edition::window); }), 0);
  fs::current_path(previous);
  return shown;
}

TEST_F(WindowRun, CtrlF5SavesAScreenshotToo) {
  ASSERT_EQ(run({"ctrl+f5", "esc"}), 0);
  EXPECT_EQ(screenshots().size(), 1u);
}

// Started in the library folder, with no pictures folder anywhere: the
// picture goes home, never among the library's files.
TEST_F(WindowRun, APictureNeverGoesIntoTheLibraryFolder) {
  ASSERT_EQ(run({"printscreen", "esc"}, false), 0);
  const auto shots = screenshots(folder);
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0].parent_path(), folder / "home");
}

// Under a file-size limit the picture cannot be written: that is told, and
// the program goes on (the status says every step was typed and Esc ended it).
TEST_F(WindowRun, AFileSizeLimitFailsThePictureNotTheProgram) {
  EXPECT_EQ(run({"printscreen", "down", "esc"}, true, 0), 0);
  EXPECT_TRUE(screenshots().empty());
}

TEST_F(WindowRun, PrintScreenWithExactScreenshotsSavesTheScreenDotForDotFromTheFontFile) {
  ASSERT_EQ(run({"--exact-screenshots", "printscreen", "esc"}), 0);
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

// The host's find keys in the window: Ctrl+F, words, Return, Return reach
// the hit through the menus, its words marked in the highlight colours;
// Esc then walks back out through the menus it came by.
TEST_F(WindowRun, CtrlFWordsReturnReturnReachTheHitWithItsWordsMarked) {
  write("readme.txt", "readme\r\nnothing here\r\n");
  write("MOUSE.TXT", "MOUSE.TXT\r\nthe first line\r\nturn the wheel now\r\nthe last line\r\n");
  std::vector<std::string> steps = {"--exact-screenshots", "ctrl+f", "type:wheel", "return", "return"};
  steps.insert(steps.end(), {"printscreen", "esc", "esc", "esc", "esc"});
  ASSERT_EQ(run(steps), 0) << "every step at a wait of its own, Esc four times back out of the program";
  const auto shots = screenshots();
  ASSERT_EQ(shots.size(), 1u);
  const auto picture = readPng(shots[0]);
  ASSERT_TRUE(picture);
  // The file is too short to scroll: row 2 shows "turn the wheel now", its text colours are the start
  // palette's registers 8 on 7 (EGA 14 on 1), the marked word's the highlight
  // registers 13 on 5 (EGA 15 on 3), in its five cells only.
  auto highlighted = [&](int x, int y) {
    return picture->at(x, y) == egaToRgb(15) || picture->at(x, y) == egaToRgb(3);
  };
  for (int column = 1; column <= 20; ++column) {
    bool any = false;
    for (int y = 16; y < 32; ++y)
      for (int x = (column - 1) * 9; x < column * 9; ++x) any = any || highlighted(x, y);
    EXPECT_EQ(any, column >= 10 && column <= 14) << "column " << column;
  }
}

}  // namespace
}  // namespace tuvonel::testing

namespace tuvonel::testing {
namespace {

// By default the picture looks like the screen: 4:3, at least 720 pixels
// tall, scaled as the window scales the dot-exact picture.
TEST_F(WindowRun, PrintScreenSavesTheScreenAsTheWindowShowsIt) {
  ASSERT_EQ(run({"--exact-screenshots", "printscreen", "esc"}), 0);
  ASSERT_EQ(screenshots().size(), 1u);
  const fs::path exactFile = screenshots()[0];
  ASSERT_EQ(run({"printscreen", "esc"}), 0);
  const auto shots = screenshots();
  ASSERT_EQ(shots.size(), 2u);
  const fs::path shownFile = shots[0] == exactFile ? shots[1] : shots[0];
  const auto exact = readPng(exactFile);
  const auto shown = readPng(shownFile);
  ASSERT_TRUE(exact && shown);
  ASSERT_GE(shown->height, 720);
  EXPECT_LE(std::abs(shown->width * 3 - shown->height * 4), 3) << shown->width << "x" << shown->height;

  pixels::Picture picture;
  for (int y = 0; y < pixels::kPictureHeight; ++y)
    for (int x = 0; x < pixels::kPictureWidth; ++x)
      picture.pixels[static_cast<std::size_t>(y * pixels::kPictureWidth + x)] = pixels::packRgba(exact->at(x, y));
  const std::vector<std::uint32_t> scaled = pixels::shotAsShown(picture, {shown->width, shown->height});
  for (int y = 0; y < shown->height; ++y)
    for (int x = 0; x < shown->width; ++x)
      ASSERT_EQ(shown->at(x, y), pixels::unpackRgb(scaled[static_cast<std::size_t>(y * shown->width + x)]))
          << x << "," << y;
}

}  // namespace
}  // namespace tuvonel::testing
