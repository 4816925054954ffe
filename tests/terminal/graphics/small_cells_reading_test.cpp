// Text shown as sixel pictures on cells smaller than the VGA's 9x16 (xterm's
// default font has 6x13) must still read: the pictures the display sends on
// a pseudo-terminal reporting such cells, decoded and read back with the
// tesseract OCR engine, against the same text at 9x16 in the same run.
#include <pty.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <string>
#include <vector>

#include "backends/terminal/graphics/picture_display.h"
#include "console/machine/machine.h"
#include "image_decoding.h"
#include "ocr_page.h"
#include "scratch_folder.h"

namespace tuvonel::terminal::graphics {
namespace {

// Prose, capitals and the frame characters' neighbours, as menus and the
// viewer show them.
const std::vector<std::string> kLines = {
    "The Tuvonel reference library: README and the main menu.",
    "Write the colour to port 3C9h three times: red, green, blue.",
    "Mode 13h gives 320 by 200 dots in 256 colours (64,000 bytes).",
    "QUICK BROWN FOXES JUMP OVER THE LAZY DOG AT 10:45 ON MONDAY.",
    "Most programs call INT 21h to open a file, read it and close it.",
    "Hold down Shift and press F1 for help, or Esc to go back.",
    "mov ax, 0013h ; int 10h ; mov dx, 03DAh ; in al, dx",
};

// A terminal of 80x30 cells of `cell` pixels that answers the probe as
// xterm as a VT340 with `registers` colour registers (answered before asked).
struct Terminal {
  int master = -1, slave = -1;
  Terminal(PixelSize cell, int registers) {
    winsize size{30, 80, static_cast<unsigned short>(80 * cell.width), static_cast<unsigned short>(30 * cell.height)};
    openpty(&master, &slave, nullptr, nullptr, &size);
    termios raw{};
    tcgetattr(slave, &raw);
    cfmakeraw(&raw);
    tcsetattr(slave, TCSANOW, &raw);
    const std::string replies = "\x1b[6;" + std::to_string(cell.height) + ";" + std::to_string(cell.width) +
                                "t\x1b[?1;0;" + std::to_string(registers) + "S\x1b[?63;1;2;4;6c";
    (void)!write(master, replies.data(), replies.size());
  }
  ~Terminal() {
    close(master);
    close(slave);
  }
};

// The screen as the display sends it, grey, dark text on white, each pixel
// enlarged so that a row is about 48 pixels high whatever the cell.
fontconv::testing::GreyImage shownAt(const Machine& machine, PixelSize cell, int registers) {
  Terminal terminal(cell, registers);
  std::string received, whyNot;
  const std::unique_ptr<PictureDisplay> display = openPictureDisplay(terminal.slave, received, whyNot);
  if (!display) return {};
  const std::optional<testing::DecodedSixel> image = testing::decodeSixel(display->update(machine, TimePoint{}, true));
  if (!image) return {};
  const int scale = std::max(1, static_cast<int>(std::lround(48.0 / cell.height)));
  fontconv::testing::GreyImage grey{image->width * scale, image->height * scale, {}};
  grey.px.resize(static_cast<std::size_t>(grey.width) * static_cast<std::size_t>(grey.height));
  for (int y = 0; y < grey.height; ++y)
    for (int x = 0; x < grey.width; ++x) {
      const Rgb rgb = image->at(x / scale, y / scale).value_or(Rgb{});
      const int light = (299 * rgb.red + 587 * rgb.green + 114 * rgb.blue) / 1000;
      grey.px[static_cast<std::size_t>(y) * static_cast<std::size_t>(grey.width) + static_cast<std::size_t>(x)] =
          static_cast<std::uint8_t>(255 - light);
    }
  return grey;
}

std::string ocr(const std::string& picture) {
  const std::string command = "OMP_THREAD_LIMIT=1 tesseract '" + picture + "' stdout --psm 6 -l eng 2>/dev/null";
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return {};
  std::string text;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
  ::pclose(pipe);
  return text;
}

TEST(SmallCells, ReadAsWellAsTheVgaCells) {
  ASSERT_EQ(std::system("tesseract --version >/dev/null 2>&1"), 0)
      << "the OCR engine is missing: run tools/setup.sh (packages tesseract-ocr, tesseract-ocr-eng)";
  Machine machine;
  machine.setMode(kTextModeNoBurst);
  for (int row = 1; row <= 25; ++row)  // white on blue, as the menus are
    for (int column = 1; column <= 80; ++column) machine.screen().at(row, column) = Cell{' ', 0x1F};
  std::string truth;
  for (std::size_t i = 0; i < kLines.size(); ++i) {
    const int row = 3 + 2 * static_cast<int>(i);
    for (std::size_t c = 0; c < kLines[i].size(); ++c)
      machine.screen().at(row, 3 + static_cast<int>(c)) = Cell{static_cast<std::uint8_t>(kLines[i][c]), 0x1F};
    truth += kLines[i] + "\n";
  }

  tuvonel::testing::ScratchFolder folder;
  struct Shown {
    PixelSize cell;
    int registers;
  };
  const Shown cases[] = {{{9, 16}, 256}, {{6, 13}, 256}, {{7, 14}, 256}, {{8, 16}, 256}, {{6, 13}, 16}};
  std::vector<std::future<double>> readings;
  for (const auto& [cell, registers] : cases) {
    const std::string picture = (folder.path() / (std::to_string(cell.width) + "x" + std::to_string(cell.height) + "-" +
                                                  std::to_string(registers) + ".pgm"))
                                    .string();
    const fontconv::testing::GreyImage grey = shownAt(machine, cell, registers);
    ASSERT_GT(grey.width, 0) << "no sixel picture at " << cell.width << "x" << cell.height;
    fontconv::testing::writePgm(picture, grey);
    readings.push_back(std::async(std::launch::async, [picture, &truth] {
      const std::string text = ocr(picture);
      return fontconv::testing::characterAccuracy(truth, text);
    }));
  }
  std::vector<double> accuracy;
  for (auto& reading : readings) accuracy.push_back(reading.get());
  EXPECT_GE(accuracy[0], 0.9) << "the VGA's own cells read badly";
  for (std::size_t i = 1; i < accuracy.size(); ++i) {
    const auto& [cell, registers] = cases[i];
    std::printf("%dx%d cells, %d colour registers: %.1f %% of characters read right (9x16: %.1f %%)\n", cell.width,
                cell.height, registers, 100 * accuracy[i], 100 * accuracy[0]);
    EXPECT_GE(accuracy[i], accuracy[0] - 0.03)
        << cell.width << "x" << cell.height << " cells, " << registers << " registers";
  }
}

}  // namespace
}  // namespace tuvonel::terminal::graphics
