// The picture encoders read back by an independent decoder: a sixel band
// paints every pixel of its rows in the screen's colours and nothing beyond,
// scaled by whole dots; a kitty row carries the row's exact pixels.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "backends/pixels/text_renderer.h"
#include "backends/terminal/graphics/kitty_encoder.h"
#include "backends/terminal/graphics/picture_bands.h"
#include "backends/terminal/graphics/reduced_band.h"
#include "backends/terminal/graphics/sixel_encoder.h"
#include "console/machine/machine.h"
#include "image_decoding.h"
#include "test_names.h"

namespace tuvonel::terminal::graphics {
namespace {

using tuvonel::pixels::kCellHeight;
using tuvonel::pixels::kCellWidth;
using tuvonel::pixels::kPictureWidth;
using tuvonel::pixels::Picture;
using namespace testing;

// A screen with text in all 16 foreground and 8 background colours, box
// lines (their ninth dot) and a row of full blocks: every colour the screen
// can show, in one picture.
Picture busyScreen() {
  Machine machine;
  machine.setMode(kTextModeNoBurst);
  const std::string text = "The quick brown fox \xC4\xC4\xCD\xBA\xDB\xB1 jumps over 0123456789";
  for (int row = 1; row <= kRows; ++row)
    for (int column = 1; column <= kColumns; ++column) {
      const auto code = static_cast<std::uint8_t>(text[static_cast<std::size_t>(column + row) % text.size()]);
      machine.screen().at(row, column) = Cell{code, static_cast<std::uint8_t>((row + column) % 16 | ((row % 8) << 4))};
    }
  return tuvonel::pixels::renderText(machine.screen(), machine.palette, machine.glyphs);
}

struct SixelCase {
  const char* name;
  int first, count;
  PixelSize cell;
};

class SixelBand : public ::testing::TestWithParam<SixelCase> {};

TEST_P(SixelBand, DecodesToTheScreenScaledByWholeDots) {
  const SixelCase& c = GetParam();
  const Picture picture = busyScreen();
  const std::optional<DecodedSixel> image = decodeSixel(encodeSixel(scaledBand(picture, c.first, c.count, c.cell)));
  ASSERT_TRUE(image);
  ASSERT_EQ(image->width, kColumns * c.cell.width);
  ASSERT_EQ(image->height, c.count * c.cell.height);
  EXPECT_LE(image->registers, 16);
  EXPECT_EQ(image->paintedBeyond, 0);
  int wrong = 0;
  for (int y = 0; y < image->height; ++y)
    for (int x = 0; x < image->width; ++x) {
      const std::optional<Rgb>& got = image->at(x, y);
      ASSERT_TRUE(got) << "unpainted at " << x << "," << y;
      // Whole-number scales have one source dot per pixel; the others must
      // at least take a colour of the same cell (no blending, no new colours).
      const int cellX = x / c.cell.width, cellY = c.first + y / c.cell.height;
      if (c.cell.width % kCellWidth == 0 && c.cell.height % kCellHeight == 0) {
        const int sx = cellX * kCellWidth + (x % c.cell.width) * kCellWidth / c.cell.width;
        const int sy = cellY * kCellHeight + (y % c.cell.height) * kCellHeight / c.cell.height;
        if (!closeTo(picture.at(sx, sy), *got)) ++wrong;
      } else {
        bool found = false;
        for (int dy = 0; dy < kCellHeight && !found; ++dy)
          for (int dx = 0; dx < kCellWidth && !found; ++dx)
            found = closeTo(picture.at(cellX * kCellWidth + dx, cellY * kCellHeight + dy), *got);
        if (!found) ++wrong;
      }
    }
  EXPECT_EQ(wrong, 0);
}

const SixelCase kSixelCases[] = {
    {"one row at the VGA's own size", 3, 1, {9, 16}},
    {"the whole screen at the VGA's own size", 0, 25, {9, 16}},
    {"two rows doubled", 10, 2, {18, 32}},
    {"the last rows in xterm's fixed font", 22, 3, {6, 13}},
    {"a band in a 10x20 font", 5, 4, {10, 20}},
};
INSTANTIATE_TEST_SUITE_P(Bands, SixelBand, ::testing::ValuesIn(kSixelCases),
                         [](const ::testing::TestParamInfo<SixelCase>& info) {
                           return tuvonel::testing::caseName(info.param.name, info.index);
                         });

TEST(SixelEncoder, RunsOfOneColumnGoOutAsRepeats) {
  IndexedImage image{100, 6, {Rgb{0, 0, 0}, Rgb{255, 255, 255}}, std::vector<std::uint8_t>(600, 1)};
  const std::string bytes = encodeSixel(image);
  EXPECT_NE(bytes.find("!100~"), std::string::npos) << bytes;
  EXPECT_EQ(bytes.find("#0"), bytes.find("#0;2;0;0;0"));  // a colour no pixel has is defined, never painted
}

TEST(KittyEncoder, ARowDecodesToItsExactPixelsInChunksTheProtocolAllows) {
  const Picture picture = busyScreen();
  const std::vector<std::uint8_t> rgb = rgbRows(picture, 7, 1);
  const std::vector<KittyCommand> commands =
      kittyCommands(kittyImage(rgb, kPictureWidth, kCellHeight, {8, kColumns, 1}));
  ASSERT_FALSE(commands.empty());
  const auto& first = commands.front().keys;
  EXPECT_EQ(first.at("a"), "T");
  EXPECT_EQ(first.at("f"), "24");
  EXPECT_EQ(first.at("o"), "z");
  EXPECT_EQ(first.at("s"), "720");
  EXPECT_EQ(first.at("v"), "16");
  EXPECT_EQ(first.at("i"), "8");
  EXPECT_EQ(first.at("c"), "80");
  EXPECT_EQ(first.at("r"), "1");
  EXPECT_EQ(first.at("q"), "2");  // no replies to come in as keys
  std::string payload;
  for (std::size_t i = 0; i < commands.size(); ++i) {
    EXPECT_LE(commands[i].payload.size(), 4096u);
    EXPECT_EQ(commands[i].keys.at("m"), i + 1 < commands.size() ? "1" : "0");
    payload += commands[i].payload;
  }
  const auto pixels = inflated(fromBase64(payload), rgb.size());
  ASSERT_TRUE(pixels);
  EXPECT_EQ(*pixels, rgb);
  for (int x = 0; x < kPictureWidth; x += 37) {  // and those are the picture's
    const Rgb c = picture.at(x, 7 * kCellHeight + 5);
    const std::size_t at = static_cast<std::size_t>(5 * kPictureWidth + x) * 3;
    EXPECT_EQ((Rgb{(*pixels)[at], (*pixels)[at + 1], (*pixels)[at + 2]}), c);
  }
}

// A band of a few cells (a pointer move's) is exactly those cells of the
// whole rows' band, at the VGA's cells and at smaller ones.
TEST(SixelBandColumns, AreTheCellsOfTheWholeRowsBand) {
  const Picture picture = busyScreen();
  const int first = 3, count = 2, firstColumn = 37, columns = 3;
  Picture scratch;
  for (const PixelSize cell : {PixelSize{9, 16}, PixelSize{12, 24}, PixelSize{6, 13}}) {
    const bool reduced = cell.width < kCellWidth;
    const IndexedImage whole =
        reduced ? reducedBand(picture, first, count, cell, 256) : scaledBand(picture, first, count, cell);
    const IndexedImage part = reduced ? reducedBand(columnsAtLeft(picture, first, count, firstColumn, columns, scratch),
                                                    first, count, cell, 256, columns)
                                      : scaledBand(picture, first, count, cell, firstColumn, columns);
    ASSERT_EQ(part.width, columns * cell.width);
    ASSERT_EQ(part.height, whole.height);
    int wrong = 0;
    for (int y = 0; y < part.height; ++y)
      for (int x = 0; x < part.width; ++x) {
        const Rgb a = part.colours[part.pixels[static_cast<std::size_t>(y * part.width + x)]];
        const int wx = firstColumn * cell.width + x;
        const Rgb b = whole.colours[whole.pixels[static_cast<std::size_t>(y * whole.width + wx)]];
        wrong += !(a == b);
      }
    EXPECT_EQ(wrong, 0) << cell.width << "x" << cell.height;
  }
}

TEST(Base64, MatchesTheStandardAlphabetAndPadding) {
  const std::string text = "Man is";
  const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
  EXPECT_EQ(base64(data, 6), "TWFuIGlz");
  EXPECT_EQ(base64(data, 5), "TWFuIGk=");
  EXPECT_EQ(base64(data, 4), "TWFuIA==");
  EXPECT_EQ(base64(data, 0), "");
}

}  // namespace
}  // namespace tuvonel::terminal::graphics
