// Where the pictures land: the display opened on a pseudo-terminal that
// answers the probe as xterm as a VT340 (or as kitty), its first frame read
// back image by image with the cursor position each was drawn at.
#include <pty.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "backends/terminal/graphics/picture_display.h"
#include "console/machine.h"
#include "image_decoding.h"
#include "test_names.h"

namespace tuvonel::terminal::graphics {
namespace {

using namespace testing;

struct Terminal {
  int master = -1, slave = -1;
  Terminal(int rows, int cellWidth, int cellHeight, const std::string& replies) {
    winsize size{static_cast<unsigned short>(rows), 80, static_cast<unsigned short>(80 * cellWidth),
                 static_cast<unsigned short>(rows * cellHeight)};
    openpty(&master, &slave, nullptr, nullptr, &size);
    termios raw{};
    tcgetattr(slave, &raw);
    cfmakeraw(&raw);
    tcsetattr(slave, TCSANOW, &raw);
    (void)!write(master, replies.data(), replies.size());  // answered before asked: read at once
  }
  ~Terminal() {
    close(master);
    close(slave);
  }
};

// Each sixel image in `bytes` with the cursor row (1-based) it starts on.
struct Placed {
  int row;
  DecodedSixel image;
};
std::vector<Placed> sixelsWithRows(const std::string& bytes) {
  std::vector<Placed> placed;
  int row = 0;
  const std::regex cursor("\x1b\\[(\\d+);1H");
  for (std::size_t at = 0; at < bytes.size();) {
    std::smatch m;
    const std::string rest = bytes.substr(at);
    const std::size_t image = rest.find("\x1bP");
    if (std::regex_search(rest, m, cursor) && (image == std::string::npos || static_cast<std::size_t>(m.position()) < image)) {
      row = std::stoi(m[1]);
      at += static_cast<std::size_t>(m.position() + m.length());
      continue;
    }
    if (image == std::string::npos) break;
    const std::size_t end = rest.find("\x1b\\", image);
    if (auto decoded = decodeSixel(rest.substr(image, end + 2 - image))) placed.push_back({row, *decoded});
    at += end + 2;
  }
  return placed;
}

struct SixelCase {
  const char* name;
  int rows, cellWidth, cellHeight;
};
class SixelPlacement : public ::testing::TestWithParam<SixelCase> {};

TEST_P(SixelPlacement, CoversEveryRowOnceAndNeverScrollsTheLastRow) {
  const SixelCase& c = GetParam();
  const std::string cell = "\x1b[6;" + std::to_string(c.cellHeight) + ";" + std::to_string(c.cellWidth) + "t";
  Terminal terminal(c.rows, c.cellWidth, c.cellHeight, cell + "\x1b[?63;1;2;4;6c");
  std::string received;
  std::unique_ptr<PictureDisplay> display = openPictureDisplay(terminal.slave, received);
  ASSERT_TRUE(display) << "sixel was offered";
  Machine machine;
  machine.setMode(kTextModeNoBurst);
  const std::string frame = display->update(machine, TimePoint{}, true);

  std::vector<int> covered(26, 0);
  for (const Placed& p : sixelsWithRows(frame)) {
    ASSERT_GE(p.row, 1);
    EXPECT_EQ(p.image.width, 80 * c.cellWidth);
    EXPECT_EQ(p.image.height % c.cellHeight, 0);
    // The height terminals give an image: whole sixels. The cursor goes to
    // the row below it, which must be on the screen.
    const int sixelHeight = (p.image.height + 5) / 6 * 6;
    const int lastRow = p.row + (sixelHeight - 1) / c.cellHeight;
    EXPECT_LT(lastRow, c.rows) << "an image from row " << p.row << " would scroll the screen";
    for (int r = p.row; r < p.row + p.image.height / c.cellHeight; ++r) ++covered[static_cast<std::size_t>(r)];
  }
  const int imageRows = c.rows == 25 ? 24 : 25;
  for (int r = 1; r <= imageRows; ++r) EXPECT_GE(covered[static_cast<std::size_t>(r)], 1) << "row " << r;
  if (c.rows == 25) {
    EXPECT_EQ(covered[25], 0);
    EXPECT_NE(frame.find("\x1b[25;1H\x1b[48;2;0;0;0m" + std::string(80, ' ')), std::string::npos)
        << "the last row as black text cells";
  }
}

const SixelCase kSixelCases[] = {
    {"xterm fixed font on 25 rows", 25, 6, 13},
    {"9x15 on 25 rows", 25, 9, 15},
    {"the VGA's cells on 25 rows", 25, 9, 16},
    {"10x20 on 25 rows", 25, 10, 20},
    {"9x16 on 30 rows", 30, 9, 16},
    {"6x13 on 26 rows", 26, 6, 13},
};
INSTANTIATE_TEST_SUITE_P(Terminals, SixelPlacement, ::testing::ValuesIn(kSixelCases),
                         [](const ::testing::TestParamInfo<SixelCase>& info) {
                           return tuvonel::testing::caseName(info.param.name, info.index);
                         });

TEST(KittyPlacement, EachRowIsItsOwnImageOverItsEightyCells) {
  Terminal terminal(25, 9, 18, "\x1b_Gi=31;OK\x1b\\\x1b[?62;c");
  std::string received;
  std::unique_ptr<PictureDisplay> display = openPictureDisplay(terminal.slave, received);
  ASSERT_TRUE(display);
  Machine machine;
  machine.setMode(kTextModeNoBurst);
  const std::vector<KittyCommand> commands = kittyCommands(display->update(machine, TimePoint{}, true));
  std::set<std::string> ids;
  for (const KittyCommand& command : commands) {
    if (!command.keys.count("a") || command.keys.at("a") != "T") continue;
    ids.insert(command.keys.at("i"));
    EXPECT_EQ(command.keys.at("c"), "80");
    EXPECT_EQ(command.keys.at("r"), "1");
    EXPECT_EQ(command.keys.at("C"), "1");  // the cursor stays: nothing scrolls
  }
  EXPECT_EQ(ids.size(), 25u);
  EXPECT_TRUE(display->update(machine, TimePoint{}, true).empty());
}

}  // namespace
}  // namespace tuvonel::terminal::graphics
