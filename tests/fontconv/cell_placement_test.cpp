#include "tools/fontconv/cell_placement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ink_rows.h"

namespace tuvonel::fontconv {
namespace {

// Ink from a picture: '#' is ink, anything else paper. `top` is how many of
// the rows stand above the baseline.
InkBitmap picture(const std::vector<std::string>& rows, int top, int left = 0) {
  InkBitmap b = InkBitmap::blank(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
  b.top = top;
  b.left = left;
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x) b.at(x, y) = rows[y][x] == '#' ? 1 : 0;
  return b;
}

std::vector<std::string> rowsOf(const CellGlyph& g) {
  std::vector<std::string> out;
  for (auto row : g) {
    std::string s;
    for (int x = 0; x < kCellWidth; ++x) s += (row & (0x80 >> x)) ? '#' : '.';
    out.push_back(s);
  }
  return out;
}

using testing::firstInkRow;
using testing::lastInkRow;

int inkRows(const CellGlyph& g) {
  int n = 0;
  for (auto row : g) n += row != 0;
  return n;
}

TEST(Threshold, CutsCoverageAtTheLevel) {
  InkBitmap grey = InkBitmap::blank(4, 1);
  grey.px = {0, 99, 100, 255};
  EXPECT_EQ(threshold(grey, 100).px, (std::vector<std::uint8_t>{0, 0, 1, 1}));
  EXPECT_EQ(threshold(grey, 1).px, (std::vector<std::uint8_t>{0, 1, 1, 1}));
}

TEST(CropToInk, KeepsTheInkWhereItWas) {
  InkBitmap b = picture({"....", "..#.", ".##.", "...."}, 3, 5);
  InkBitmap c = cropToInk(b);
  EXPECT_EQ(c.width, 2);
  EXPECT_EQ(c.height, 2);
  EXPECT_EQ(c.left, 6);  // one column in from where the bitmap started
  EXPECT_EQ(c.top, 2);   // one row down
  EXPECT_TRUE(cropToInk(picture({"...", "..."}, 1)).empty());
}

TEST(PlaceInCell, SitsOnTheBaselineAndCentres) {
  // A 3-wide, 4-tall block standing on the baseline, and one with a 2-row
  // descender below it.
  struct Case {
    const char* what;
    InkBitmap ink;
    Placement how;
    int first, last;  // ink rows expected
    std::string topRow;
  };
  Placement pen;
  pen.horizontal = Horizontal::FromPen;
  pen.penColumn = 1;
  const Case cases[] = {
      {"centred", picture({"###", "#.#", "#.#", "###"}, 4), {}, 8, 11, "..###..."},
      {"descender", picture({"###", "#.#", "###", "..#", "###"}, 3), {}, 9, 13, "..###..."},
      {"from the pen", picture({"##", "##"}, 2, 2), pen, 10, 11, "...##..."},
      {"pen pushes it past the edge", picture({"###"}, 1, 7), pen, 11, 11, ".....###"},
  };
  for (const auto& c : cases) {
    CellGlyph g = placeInCell(c.ink, c.how);
    EXPECT_EQ(firstInkRow(g), c.first) << c.what;
    EXPECT_EQ(lastInkRow(g), c.last) << c.what;
    EXPECT_EQ(rowsOf(g)[c.first], c.topRow) << c.what;
  }
}

TEST(PlaceInCell, TallAccentedCapitalIsShortenedNotCut) {
  // Accent, 3 blank rows, then a 10-row capital with straight legs: 15 rows
  // above the baseline, three more than the cell has.
  // clang-format off
  InkBitmap tall = picture({"..##..",
                            "......",
                            "......",
                            "......",
                            "..##..",
                            ".#..#.",
                            "#....#",
                            "#....#",
                            "######",
                            "#....#",
                            "#....#",
                            "#....#",
                            "#....#",
                            "#....#",
                            "#....#"},
                           15);
  // clang-format on
  CellGlyph g = placeInCell(tall, {});
  auto rows = rowsOf(g);
  EXPECT_EQ(rows[0], "...##...") << "the accent is kept, at the top";
  EXPECT_EQ(rows[1], "........") << "one blank row is left under the accent";
  EXPECT_EQ(rows[2], "...##...") << "the letter's apex follows";
  EXPECT_EQ(rows[11], ".#....#.") << "the letter still stands on the baseline";
  EXPECT_EQ(lastInkRow(g), 11);
  EXPECT_EQ(rows[6], ".######.") << "the crossbar survives";
}

TEST(PlaceInCell, CapitalWithNothingToSpareMovesDown) {
  // 14 rows of all-different rows above the baseline: nothing to remove.
  std::vector<std::string> rows;
  for (int i = 0; i < 14; ++i) rows.push_back(i % 2 ? "#.##" : "##.#");
  rows[13] = "####";
  CellGlyph g = placeInCell(picture(rows, 14), {});
  EXPECT_EQ(inkRows(g), 14);
  EXPECT_EQ(firstInkRow(g), 0);
  EXPECT_EQ(lastInkRow(g), 13);
}

TEST(PlaceInCell, DeepDescentLosesRowsAndKeepsTheBaseline) {
  // 6 rows above the baseline and 6 below: two rows too deep for the cell,
  // three for outline glyphs, which keep the bottom row free.
  std::vector<std::string> stem(12, "#");
  CellGlyph g = placeInCell(picture(stem, 6), {});
  EXPECT_EQ(firstInkRow(g), kBaselineRow - 6);
  EXPECT_EQ(lastInkRow(g), 15);
  Placement outline;
  outline.lastRow = 14;
  EXPECT_EQ(firstInkRow(placeInCell(picture(stem, 6), outline)), kBaselineRow - 6);
  EXPECT_EQ(lastInkRow(placeInCell(picture(stem, 6), outline)), 14);

  // A descending loop loses the one of its sides that repeats, not its foot.
  InkBitmap g5 = picture({"..##..", ".#..#.", ".#..#.", "..##..",  // above the baseline
                          "..#...", ".####.", "#....#", "#....#", ".####."},
                         4);
  auto rows = rowsOf(placeInCell(g5, {}));
  EXPECT_EQ(rows[kBaselineRow - 1], "...##...");
  EXPECT_EQ(rows[13], "..####..");
  EXPECT_EQ(rows[14], ".#....#.");
  EXPECT_EQ(rows[15], "..####..");
}

TEST(PlaceInCell, WideInkLosesRepeatedColumns) {
  // 10 wide: the two runs of three repeated stem columns give up columns.
  InkBitmap wide = picture({"###....###", "###.##.###", "###....###"}, 3);
  CellGlyph g = placeInCell(wide, {});
  auto rows = rowsOf(g);
  EXPECT_EQ(rows[10], "##.##.##");
  EXPECT_EQ(rows[9], "##....##");
}

}  // namespace
}  // namespace tuvonel::fontconv
