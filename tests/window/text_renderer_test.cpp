// The pixel renderer: where a glyph's dots land, the ninth dot column, the
// palette registers, blink and the background bits.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backends/pixels/blink.h"
#include "backends/pixels/text_renderer.h"
#include "console/machine/machine.h"
#include "test_names.h"

namespace tuvonel::pixels {
namespace {

constexpr Rgb kBlack{0, 0, 0};

// A blank screen (spaces, light grey on black) and one cell under test at
// row 3, column 5, whose glyph is blank but for the rows a case sets.
class OneCell : public ::testing::Test {
 protected:
  static constexpr int kRow = 3, kColumn = 5;
  OneCell() { glyphs.load(' ', std::string(16, '\0')); }

  void put(std::uint8_t code, std::uint8_t attribute, std::vector<std::pair<int, std::uint8_t>> rows) {
    page.at(kRow, kColumn) = Cell{code, attribute};
    std::string glyph(16, '\0');
    for (auto [row, bits] : rows) glyph[static_cast<std::size_t>(row)] = static_cast<char>(bits);
    glyphs.load(code, glyph);
  }
  Rgb dot(const Picture& picture, int line, int column) const {
    return picture.at((kColumn - 1) * kCellWidth + column, (kRow - 1) * kCellHeight + line);
  }
  // One line of the cell as '#' (foreground) and '.' (background).
  std::string lineOf(const Picture& picture, int line, Rgb foreground, Rgb background) const {
    std::string dots;
    for (int column = 0; column < kCellWidth; ++column) {
      const Rgb c = dot(picture, line, column);
      dots += c == foreground ? '#' : c == background ? '.' : '?';
    }
    return dots;
  }
  Picture draw(BlinkPhase blink = BlinkPhase::shown) const { return renderText(page, palette, glyphs, blink); }

  Page page;
  Palette palette;
  CharGenerator glyphs;
};

TEST_F(OneCell, AGlyphsSetBitsAreForegroundAtItsCellAndNothingElseIsDrawn) {
  // Yellow (14) on blue (1): three rows that tell left from right and top
  // from bottom.
  put('A', 0x1E, {{0, 0x80}, {7, 0xF0}, {15, 0x01}});
  const Picture picture = draw();
  const Rgb yellow = egaToRgb(palette.registers[14]), blue = egaToRgb(palette.registers[1]);
  const std::vector<std::string> expected = {
      "#........", ".........", ".........", ".........", ".........", ".........", ".........", "####.....",
      ".........", ".........", ".........", ".........", ".........", ".........", ".........", ".......#.",
  };
  for (int line = 0; line < kCellHeight; ++line)
    EXPECT_EQ(lineOf(picture, line, yellow, blue), expected[line]) << "line " << line;

  for (int y = 0; y < kPictureHeight; ++y)
    for (int x = 0; x < kPictureWidth; ++x) {
      const bool inCell = x / kCellWidth == kColumn - 1 && y / kCellHeight == kRow - 1;
      if (!inCell) {
        ASSERT_EQ(picture.at(x, y), kBlack) << x << "," << y;
      }
    }
}

struct NinthDotCase {
  std::uint8_t code;
  std::uint8_t bits;
  const char* dots;
};

class NinthDot : public OneCell, public ::testing::WithParamInterface<NinthDotCase> {};

TEST_P(NinthDot, RepeatsTheEighthOnlyForTheLineDrawingCodes) {
  const NinthDotCase& c = GetParam();
  put(c.code, 0x07, {{4, c.bits}});
  const Picture picture = draw();
  EXPECT_EQ(lineOf(picture, 4, egaToRgb(palette.registers[7]), kBlack), c.dots) << "code " << int{c.code};
}

INSTANTIATE_TEST_SUITE_P(Codes, NinthDot,
                         ::testing::Values(NinthDotCase{'A', 0xFF, "########."},
                                           NinthDotCase{0xC4, 0xFF, "#########"},  // the horizontal line joins up
                                           NinthDotCase{0xC4, 0xFE, "#######.."},  // only the eighth dot carries on
                                           NinthDotCase{0xC0, 0x01, ".......##"},  // first of the range
                                           NinthDotCase{0xDF, 0x01, ".......##"},  // last of the range
                                           NinthDotCase{0xBF, 0x01, ".......#."},  // just below it
                                           NinthDotCase{0xE0, 0x01, ".......#."},  // just above it
                                           NinthDotCase{0xDB, 0x00, "........."}),
                         [](const ::testing::TestParamInfo<NinthDotCase>& info) {
                           return testing::caseName(
                               "code " + std::to_string(info.param.code) + " row " + std::to_string(info.param.bits),
                               info.index);
                         });

TEST_F(OneCell, ColoursComeFromThePaletteRegisters) {
  put(0xDB, 0x1E, {{0, 0xFF}});
  palette.registers[14] = 0x3F;  // white
  palette.registers[1] = 0x14;   // brown: red two thirds, green one third
  const Picture recoloured = draw();
  EXPECT_EQ(dot(recoloured, 0, 8), (Rgb{255, 255, 255}));
  EXPECT_EQ(dot(recoloured, 1, 0), (Rgb{0xAA, 0x55, 0x00}));

  palette.registers[14] = 0x09;  // both blue bits: two thirds and one third
  EXPECT_EQ(dot(draw(), 0, 3), (Rgb{0x00, 0x00, 0xFF}));
}

struct AttributeCase {
  const char* name;
  std::uint8_t attribute;
  BlinkPhase phase;
  int foregroundRegister;  // the register a lit dot shows
  int backgroundRegister;
};

class Attributes : public OneCell, public ::testing::WithParamInterface<AttributeCase> {};

TEST_P(Attributes, BlinkHidesTheForegroundAndTheBackgroundTakesBitsFourToSix) {
  const AttributeCase& c = GetParam();
  // Every register a different colour, so each register is told apart.
  for (int i = 0; i < 16; ++i) palette.registers[i] = static_cast<std::uint8_t>(i * 4 + 1);
  put('X', c.attribute, {{2, 0x80}});
  const Picture picture = draw(c.phase);
  EXPECT_EQ(dot(picture, 2, 0), egaToRgb(palette.registers[c.foregroundRegister])) << c.name << ": lit dot";
  EXPECT_EQ(dot(picture, 2, 1), egaToRgb(palette.registers[c.backgroundRegister])) << c.name << ": unlit dot";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Attributes,
    ::testing::Values(AttributeCase{"plain, shown", 0x4E, BlinkPhase::shown, 14, 4},
                      AttributeCase{"plain, hidden phase", 0x4E, BlinkPhase::hidden, 14, 4},
                      AttributeCase{"blinking, shown", 0xCE, BlinkPhase::shown, 14, 4},
                      AttributeCase{"blinking, hidden", 0xCE, BlinkPhase::hidden, 4, 4},
                      AttributeCase{"background 7 with blink is not 15", 0xF1, BlinkPhase::shown, 1, 7},
                      AttributeCase{"bright foreground, dark background", 0x7F, BlinkPhase::shown, 15, 7}),
    [](const auto& info) { return testing::caseName(info.param.name, info.index); });

TEST(BlinkPhase, SixteenFramesShownThenSixteenHidden) {
  struct Case {
    std::int64_t frame;
    BlinkPhase phase;
    std::int64_t nextChangeFrame;
  };
  const Case cases[] = {{0, BlinkPhase::shown, 16},   {15, BlinkPhase::shown, 16}, {16, BlinkPhase::hidden, 32},
                        {31, BlinkPhase::hidden, 32}, {32, BlinkPhase::shown, 48}, {1000, BlinkPhase::shown, 1008}};
  for (const Case& c : cases) {
    // Half way into the frame, so rounding cannot decide the result.
    const TimePoint time = TimePoint{} + c.frame * FrameClock::kFrame + FrameClock::kFrame / 2;
    EXPECT_EQ(blinkPhaseAt(time), c.phase) << "frame " << c.frame;
    EXPECT_EQ(nextBlinkChange(time), TimePoint{} + c.nextChangeFrame * FrameClock::kFrame) << "frame " << c.frame;
  }
}

}  // namespace
}  // namespace tuvonel::pixels
