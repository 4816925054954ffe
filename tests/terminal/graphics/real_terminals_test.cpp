// The real program with --pixels in real terminals on a virtual X display:
// xterm as a VT340 (sixel) and kitty (its graphics protocol, on Mesa's
// software OpenGL). Keys are typed into the terminal window, the root
// window is grabbed, and the terminal's picture is compared with the window
// renderer's picture of the same journey scaled to the same size, block by
// block, so the terminal's own scaling blur does not count but a wrong
// font, colour or row does; in 80x25 terminals, and xterm also at 80x24
// (rows 1 to 24) and at 100x30 (centred, its borders blank). Skipped where
// the tools are not installed.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "backends/pixels/area_reduction.h"
#include "backends/pixels/text_renderer.h"
#include "console/console.h"
#include "png_reading.h"
#include "test_names.h"
#include "tools/screenshots/screenshot_journeys.h"

namespace tuvonel::terminal::graphics {
namespace {

using namespace std::chrono_literals;
using tuvonel::testing::RgbImage;
namespace fs = std::filesystem;

const fs::path kProgram = TUVONEL_BINARY;
const fs::path kLibrary = TUVONEL_LIBRARY_DIR;
const fs::path kShots = TUVONEL_TERMINAL_SHOTS_DIR;

bool installed(const std::string& tool) {
  return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// A child process of ours, ended by its pid.
class Child {
 public:
  Child(const std::vector<std::string>& argv, const fs::path& folder, const std::vector<std::string>& environment,
        int outputFd = -1) {
    pid_ = fork();
    if (pid_ == 0) {
      if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(127);
      for (const std::string& setting : environment) putenv(const_cast<char*>(setting.c_str()));
      const int quiet = open("/dev/null", O_WRONLY);
      dup2(outputFd >= 0 ? outputFd : quiet, 1);
      dup2(quiet, 2);
      setpgid(0, 0);  // its own group, so its children go with it
      std::vector<char*> args;
      for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
      args.push_back(nullptr);
      execvp(args[0], args.data());
      _exit(127);
    }
  }
  Child(const Child&) = delete;
  ~Child() {
    if (pid_ <= 0) return;
    kill(-pid_, SIGTERM);
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }

 private:
  pid_t pid_ = -1;
};

// A virtual X display on a free number, for the life of the object.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    int fds[2];
    if (pipe(fds) != 0) return;
    server_ = std::make_unique<Child>(std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen",
                                                               "0", "1280x800x24", "-nolisten", "tcp"},
                                      fs::path(), std::vector<std::string>{}, fds[1]);
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty()) name_ = ":" + number;
  }
  const std::string& name() const { return name_; }
  // Runs a shell command with this display.
  int run(const std::string& command) const {
    return std::system(("export DISPLAY=" + name_ + "; " + command).c_str());
  }

 private:
  std::unique_ptr<Child> server_;
  std::string name_;
};

// The area a terminal of 80x25 cells of `cell` pixels shows from the root
// window's top left.
std::optional<RgbImage> grab(const VirtualDisplay& display, const fs::path& path) {
  if (display.run("import -window root " + path.string() + " 2>/dev/null") != 0) return std::nullopt;
  return tuvonel::testing::readPng(path);
}

bool samePixels(const RgbImage& a, const RgbImage& b) { return a.width == b.width && a.pixels == b.pixels; }

// Grabs until two grabs a moment apart agree: the terminal has drawn all.
std::optional<RgbImage> settledGrab(const VirtualDisplay& display, const fs::path& path) {
  std::optional<RgbImage> last = grab(display, path);
  for (int attempt = 0; attempt < 40 && last; ++attempt) {
    std::this_thread::sleep_for(250ms);
    std::optional<RgbImage> next = grab(display, path);
    if (next && samePixels(*next, *last)) return next;
    last = next;
  }
  return std::nullopt;
}

// The window renderer's picture of the journey, each 9x16 cell scaled to
// `cellWidth` x `cellHeight` by the nearest dot, or reduced by area where
// the cell is smaller.
RgbImage expectedPicture(const screenshots::Journey& journey, int cellWidth, int cellHeight) {
  const fs::path before = fs::current_path();
  fs::current_path(kLibrary);
  tuvonel::pixels::ScreenState state;
  std::string error;
  const bool taken = screenshots::takeScreen(journey, state, error);
  fs::current_path(before);
  EXPECT_TRUE(taken) << error;
  const tuvonel::pixels::Picture picture = tuvonel::pixels::renderText(state.screen, state.palette, state.glyphs);
  RgbImage image{kColumns * cellWidth, kRows * cellHeight, {}};
  image.pixels.resize(static_cast<std::size_t>(image.width * image.height));
  if (cellWidth < 9 || cellHeight < 16) {
    std::vector<std::uint32_t> reduced(image.pixels.size());
    tuvonel::pixels::reduceByArea(picture, 0, tuvonel::pixels::perCellTaps(kColumns, 9, cellWidth),
                                  tuvonel::pixels::perCellTaps(kRows, 16, cellHeight), reduced.data(), image.width);
    for (std::size_t i = 0; i < reduced.size(); ++i) image.pixels[i] = tuvonel::pixels::unpackRgb(reduced[i]);
    return image;
  }
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const int sx = x / cellWidth * 9 + (2 * (x % cellWidth) + 1) * 9 / (2 * cellWidth);
      const int sy = y / cellHeight * 16 + (2 * (y % cellHeight) + 1) * 16 / (2 * cellHeight);
      image.pixels[static_cast<std::size_t>(y * image.width + x)] = picture.at(sx, sy);
    }
  return image;
}

// The share of blocks (each cell cut 3 across, 4 down) whose mean colour
// differs by more than a blur can explain.
double differingBlocks(const RgbImage& shown, const RgbImage& expected, int cellWidth, int cellHeight) {
  int differing = 0, blocks = 0;
  for (int row = 0; row < expected.height / cellHeight; ++row)
    for (int column = 0; column < kColumns; ++column)
      for (int by = 0; by < 4; ++by)
        for (int bx = 0; bx < 3; ++bx) {
          const int x0 = column * cellWidth + bx * cellWidth / 3, x1 = column * cellWidth + (bx + 1) * cellWidth / 3;
          const int y0 = row * cellHeight + by * cellHeight / 4, y1 = row * cellHeight + (by + 1) * cellHeight / 4;
          long sums[2][3] = {};
          for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
              const Rgb a = shown.at(x, y), b = expected.at(x, y);
              sums[0][0] += a.red, sums[0][1] += a.green, sums[0][2] += a.blue;
              sums[1][0] += b.red, sums[1][1] += b.green, sums[1][2] += b.blue;
            }
          const long count = std::max(1, (x1 - x0) * (y1 - y0));
          bool differs = false;
          for (int ch = 0; ch < 3; ++ch) differs |= std::labs(sums[0][ch] - sums[1][ch]) / count > 40;
          differing += differs;
          ++blocks;
        }
  return static_cast<double>(differing) / blocks;
}

RgbImage cropped(const RgbImage& image, int left, int top, int width, int height) {
  RgbImage out{width, height, {}};
  for (int y = top; y < top + height; ++y)
    for (int x = left; x < left + width; ++x) out.pixels.push_back(image.at(x, y));
  return out;
}

// Pixels of the terminal's `width` x `height` area outside the screen's
// rectangle that are not the colour of its top-left pixel (a border).
int paintedOutside(const RgbImage& image, int width, int height, int left, int top, int screenWidth, int screenHeight) {
  int painted = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const bool inScreen = x >= left && x < left + screenWidth && y >= top && y < top + screenHeight;
      painted += !inScreen && image.at(x, y) != image.at(0, 0);
    }
  return painted;
}

std::string xdotoolName(const std::string& key) {
  if (key == keys::kDown) return "Down";
  if (key == keys::kUp) return "Up";
  if (key == keys::kReturn) return "Return";
  return "Escape";
}

struct TerminalCase {
  const char* name;
  std::string tool;
  // The command that runs the program in the terminal, `columns` x `rows`
  // cells at the root window's top left with no border or padding.
  std::vector<std::string> command;
  std::string windowClass;
  int cellWidth, cellHeight;  // 0: taken from the window's size
  int columns = kColumns, rows = kRows;
  int top = 0, left = 0;     // the screen's offset in cells, as the text display places it
  std::string shotTag = {};  // tells its grabs from another case's of the same tool and size
};

std::vector<std::string> programArguments() { return {kProgram.string(), "--pixels"}; }

// `font` empty: xterm's default, cells of 6x13.
std::vector<std::string> xtermCommand(int columns, int rows, const std::string& font = "9x15") {
  // clang-format off
  std::vector<std::string> xterm = {"xterm", "-ti", "vt340", "-xrm", "XTerm*numColorRegisters: 256",
                                    "-b", "0", "-bw", "0", "-geometry",
                                    std::to_string(columns) + "x" + std::to_string(rows) + "+0+0"};
  // clang-format on
  if (!font.empty()) xterm.insert(xterm.end(), {"-fn", font});
  xterm.push_back("-e");
  for (const std::string& a : programArguments()) xterm.push_back(a);
  return xterm;
}

std::vector<TerminalCase> terminalCases() {
  // clang-format off
  std::vector<std::string> kitty = {"kitty", "--config", "NONE", "-o", "window_padding_width=0",
                                    "-o", "initial_window_width=80c", "-o", "initial_window_height=25c",
                                    "-o", "remember_window_size=no", "-o", "font_size=11"};
  // clang-format on
  for (const std::string& a : programArguments()) kitty.push_back(a);
  return {{"xterm as a VT340", "xterm", xtermCommand(80, 25), "xterm", 9, 15},
          {"xterm as a VT340 with its default font", "xterm", xtermCommand(80, 25, ""), "xterm", 0, 0, kColumns, kRows,
           0, 0, "-default-font"},
          {"kitty", "kitty", kitty, "kitty", 0, 0}};
}

// Other sizes: 24 rows show rows 1 to 24, a larger terminal the screen centred.
std::vector<TerminalCase> otherSizes() {
  return {{"xterm as a VT340 at 80x24", "xterm", xtermCommand(80, 24), "xterm", 9, 15, 80, 24, 0, 0},
          {"xterm as a VT340 at 100x30", "xterm", xtermCommand(100, 30), "xterm", 9, 15, 100, 30, 2, 10}};
}

struct JourneyCase {
  const char* name;
  std::string journey;
  std::vector<std::vector<std::string>> moreSteps;  // typed after the journey's own
};

const JourneyCase kJourneys[] = {
    {"start screen", "start-screen", {}},
    {"topic menu", "topic-menu", {}},
    {"ROMAN-1 chosen in CHANGE FONT", "font-roman-1", {}},
    // Lines the terminal moves itself, where it can.
    {"viewer scrolled down and up", "viewer", {{keys::kDown}, {keys::kDown}, {keys::kDown}, {keys::kUp}}},
};

void PrintTo(const TerminalCase& c, std::ostream* out) { *out << c.name; }
void PrintTo(const JourneyCase& c, std::ostream* out) { *out << c.name; }

class RealTerminal : public ::testing::TestWithParam<std::tuple<TerminalCase, JourneyCase>> {};

TEST_P(RealTerminal, ShowsTheJourneyAsTheWindowDoes) {
  const auto& [terminal, journeyCase] = GetParam();
  for (const std::string& tool : {std::string("Xvfb"), std::string("import"), std::string("xdotool"), terminal.tool})
    if (!installed(tool)) GTEST_SKIP() << tool << " is not installed";
  auto journeys = screenshots::screenshotJourneys();
  const auto journey = std::find_if(journeys.begin(), journeys.end(),
                                    [&](const screenshots::Journey& j) { return j.name == journeyCase.journey; });
  ASSERT_NE(journey, journeys.end());
  for (const auto& step : journeyCase.moreSteps) journey->steps.push_back(step);

  VirtualDisplay display;
  ASSERT_FALSE(display.name().empty()) << "no virtual display";
  fs::create_directories(kShots);
  const std::string stem = terminal.tool + "-" + journeyCase.journey + (journeyCase.moreSteps.empty() ? "" : "-more") +
                           (terminal.rows == kRows && terminal.columns == kColumns
                                ? ""
                                : "-" + std::to_string(terminal.columns) + "x" + std::to_string(terminal.rows)) +
                           terminal.shotTag;
  Child program(terminal.command, kLibrary,
                {"DISPLAY=" + display.name(), "LIBGL_ALWAYS_SOFTWARE=1", "TUVONEL_DISPLAY=pixels"});

  // The start screen first, so keys go to a program that is there.
  const fs::path shot = kShots / (stem + ".png");
  std::optional<RgbImage> screen = settledGrab(display, shot);
  ASSERT_TRUE(screen) << "the terminal never settled";
  // Only a window that is mapped can take the focus: one found a moment too
  // early is refused (BadMatch), so the search waits for a visible one.
  const std::string window = "$(xdotool search --sync --onlyvisible --class " + terminal.windowClass + " | head -1)";
  if (terminal.tool == "kitty" && display.run("xdotool search --sync --class kitty >/dev/null") != 0)
    GTEST_SKIP() << "kitty does not start on this display";
  bool focused = false;
  for (int attempt = 0; attempt < 50 && !focused; ++attempt) {
    focused = display.run("xdotool windowfocus --sync " + window + " 2>/dev/null") == 0;
    if (!focused) std::this_thread::sleep_for(100ms);
  }
  ASSERT_TRUE(focused) << "the terminal's window never took the focus";
  for (const auto& step : journey->steps) {
    std::string keys;
    for (const std::string& key : step) keys += " " + xdotoolName(key);
    ASSERT_EQ(display.run("xdotool key --delay 40" + keys), 0);
    std::this_thread::sleep_for(700ms);  // long enough for a font to load
  }

  int cellWidth = terminal.cellWidth, cellHeight = terminal.cellHeight;
  if (cellWidth == 0) {  // the window is its cells with no padding
    FILE* geometry =
        popen(("export DISPLAY=" + display.name() + "; xdotool getwindowgeometry --shell " + window).c_str(), "r");
    ASSERT_TRUE(geometry);
    char line[128];
    int width = 0, height = 0;
    while (fgets(line, sizeof line, geometry)) {
      sscanf(line, "WIDTH=%d", &width);
      sscanf(line, "HEIGHT=%d", &height);
    }
    pclose(geometry);
    cellWidth = width / terminal.columns;
    cellHeight = height / terminal.rows;
  }
  ASSERT_GT(cellWidth, 0);
  // The journeys leave row 25 blank, so 24 rows show rows 1 to 24.
  const int rowsShown = std::min(terminal.rows, kRows);
  const RgbImage whole = expectedPicture(*journey, cellWidth, cellHeight);
  const RgbImage expected = cropped(whole, 0, 0, whole.width, rowsShown * cellHeight);
  const int left = terminal.left * cellWidth, top = terminal.top * cellHeight;
  // On a loaded machine the terminal may still be catching up with the keys
  // when a grab first settles: grabbed again until it shows the journey's
  // end, or the time is up.
  RgbImage shown;
  double differing = 1;
  for (const auto giveUp = std::chrono::steady_clock::now() + 20s;;) {
    screen = settledGrab(display, shot);
    ASSERT_TRUE(screen);
    ASSERT_GE(screen->width, left + expected.width);
    ASSERT_GE(screen->height, top + expected.height);
    shown = cropped(*screen, left, top, expected.width, expected.height);
    differing = differingBlocks(shown, expected, cellWidth, cellHeight);
    if (differing < 0.01 || std::chrono::steady_clock::now() >= giveUp) break;
  }
  EXPECT_LT(differing, 0.01) << "see " << shot;
  EXPECT_EQ(paintedOutside(*screen, terminal.columns * cellWidth, terminal.rows * cellHeight, left, top, expected.width,
                           expected.height),
            0)
      << "the borders are blank; see " << shot;

  // The comparison tells fonts apart: the start font is far from what ROMAN-1
  // shows (only the menus' text differs, a few per cent of the screen).
  if (journeyCase.journey == "font-roman-1") {
    const auto block = std::find_if(journeys.begin(), journeys.end(),
                                    [](const screenshots::Journey& j) { return j.name == "font-block"; });
    const RgbImage blockPicture = expectedPicture(*block, cellWidth, cellHeight);
    const double fromBlock =
        differingBlocks(shown, cropped(blockPicture, 0, 0, expected.width, expected.height), cellWidth, cellHeight);
    EXPECT_GT(fromBlock, std::max(0.004, 3 * differing)) << "ROMAN-1 against BLOCK";
  }
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<TerminalCase, JourneyCase>>& info) {
  return tuvonel::testing::caseName(std::string(std::get<0>(info.param).name) + " " + std::get<1>(info.param).name,
                                    info.index);
}

INSTANTIATE_TEST_SUITE_P(Journeys, RealTerminal,
                         ::testing::Combine(::testing::ValuesIn(terminalCases()), ::testing::ValuesIn(kJourneys)),
                         caseName);
// The start screen, and the viewer whose status line is the last row of a
// 24-row terminal, there redrawn with every scroll.
INSTANTIATE_TEST_SUITE_P(Sizes, RealTerminal,
                         ::testing::Combine(::testing::ValuesIn(otherSizes()),
                                            ::testing::Values(kJourneys[0], kJourneys[3])),
                         caseName);

}  // namespace
}  // namespace tuvonel::terminal::graphics
