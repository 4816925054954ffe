// What the terminal answers decides the display; the picture display sends
// only the rows that changed, nothing for an unchanged or hidden screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backends/terminal/display_choice.h"
#include "backends/terminal/graphics/graphics_probe.h"
#include "backends/terminal/graphics/picture_bands.h"
#include "backends/terminal/graphics/picture_display.h"
#include "console/machine/machine.h"
#include "test_names.h"

namespace tuvonel::terminal::graphics {
namespace {

// One terminal's answer and what the reader must make of it. The two sizes are empty optionals
// where no usable size was answered, which is not the same as a size of zero.
struct ReplyCase {
  const char* name;
  std::string bytes;
  bool kitty, attributes, sixel;
  std::optional<PixelSize> cell, textArea;
};

// Size replies give the height before the width, so ESC[6;13;6t must come out as PixelSize{6, 13}.
// In the attributes reply a 4 means sixel only after the first parameter: ?63;1;2;4 has it, ?4
// alone does not. Without its closing c the attributes reply does not count at all, even when the
// 4 has already arrived.
const ReplyCase kReplies[] = {
    {"xterm as a VT340", "\x1b[6;13;6t\x1b[4;325;480t\x1b[?63;1;2;4;6;9;15;16;22;28c", false, true, true,
     PixelSize{6, 13}, PixelSize{480, 325}},
    {"kitty", "\x1b_Gi=31;OK\x1b\\\x1b[6;18;9t\x1b[4;414;639t\x1b[?62;c", true, true, false, PixelSize{9, 18},
     PixelSize{639, 414}},
    {"a kitty error is no kitty", "\x1b_Gi=31;ENOTSUPPORTED:no\x1b\\\x1b[?62;c", false, true, false, {}, {}},
    {"a VT220 without sixel", "\x1b[?62;1;6c", false, true, false, {}, {}},
    {"the class number 4 alone is no sixel", "\x1b[?4c", false, true, false, {}, {}},
    {"keys typed before the replies", "ab\x1b[A\x1b[?64;4c", false, true, true, {}, {}},
    {"nothing yet", "\x1b[6;13;6t", false, false, false, PixelSize{6, 13}, {}},
    {"a cut-off reply", "\x1b[?63;4", false, false, false, {}, {}},
    {"a zero size is none", "\x1b[6;0;0t\x1b[?63;4c", false, true, true, {}, {}},
};

class ProbeReplies_ : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(ProbeReplies_, AreReadFromTheBytes) {
  const ReplyCase& c = GetParam();
  // The bytes are handed over in one piece, typed keys included, so the reader has to pass over
  // what is no reply and still find the ones behind it.
  const ProbeReplies r = readProbeReplies(c.bytes);
  EXPECT_EQ(r.kitty, c.kitty);
  EXPECT_EQ(r.attributes, c.attributes);
  EXPECT_EQ(r.sixel, c.sixel);
  EXPECT_EQ(r.cell, c.cell);
  EXPECT_EQ(r.textArea, c.textArea);
}
INSTANTIATE_TEST_SUITE_P(Terminals, ProbeReplies_, ::testing::ValuesIn(kReplies),
                         [](const ::testing::TestParamInfo<ReplyCase>& info) {
                           // GoogleTest takes only letters, digits and underscores in these names,
                           // and the case names hold spaces, so they go through caseName together
                           // with the index.
                           return tuvonel::testing::caseName(info.param.name, info.index);
                         });

// Terminals answer queries in order, and nearly every terminal answers the device attributes.
// Asked last, that reply marks the end: a kitty or size reply that has not come before it is not
// coming.
TEST(ProbeQueries, EndWithTheDeviceAttributes) {
  const std::string queries = probeQueries();
  // A string shorter than three characters would make the unsigned subtraction wrap, and substr
  // would then throw instead of failing the comparison.
  EXPECT_EQ(queries.substr(queries.size() - 3), "\x1b[c");
  EXPECT_NE(queries.find("\x1b_G"), std::string::npos);
  EXPECT_NE(queries.find("\x1b[16t"), std::string::npos);
}

// A null environment stands for a variable that is not set. The arguments are the options alone,
// without a program name in front.
struct ChoiceCase {
  const char* name;
  std::vector<std::string> arguments;
  const char* environment;
  DisplayChoice expected;
};
// An option beats the environment, and among options the later one counts: --text --pixels gives
// pixels. The environment decides only where no option was given.
const ChoiceCase kChoices[] = {
    {"text by default", {}, nullptr, DisplayChoice::text},
    {"pixels asked for", {"--pixels"}, nullptr, DisplayChoice::pixels},
    {"pixels from the environment", {}, "pixels", DisplayChoice::pixels},
    {"text forced over the environment", {"--text"}, "pixels", DisplayChoice::text},
    {"the last option wins", {"--text", "--pixels"}, nullptr, DisplayChoice::pixels},
    {"another environment value is text", {}, "sixel", DisplayChoice::text},
};
class DisplayChoice_ : public ::testing::TestWithParam<ChoiceCase> {};
TEST_P(DisplayChoice_, FollowsOptionsThenEnvironment) {
  const ChoiceCase& c = GetParam();
  EXPECT_EQ(chooseDisplay(c.arguments, c.environment), c.expected);
}
INSTANTIATE_TEST_SUITE_P(Options, DisplayChoice_, ::testing::ValuesIn(kChoices),
                         [](const ::testing::TestParamInfo<ChoiceCase>& info) {
                           return tuvonel::testing::caseName(info.param.name, info.index);
                         });

TEST(DisplayChoice, AnUnknownEnvironmentValueIsSaidInOneLine) {
  // The cast is needed because a braced list of a bare nullptr and string literals has no common
  // type to deduce.
  for (const char* quiet : {static_cast<const char*>(nullptr), "", "pixels", "text"})
    EXPECT_EQ(displayValueWarning(quiet), "") << (quiet ? quiet : "unset");
  // The value is matched with its case: PIXELS is unknown here, unlike the mouse words below,
  // where YES and FALSE are understood.
  EXPECT_EQ(displayValueWarning("PIXELS"), "tuvonel: TUVONEL_DISPLAY='PIXELS' is neither pixels nor text: ignored\n");
  // Printed raw, the escape sequence in the value would clear the user's screen. The warning
  // spells the escape byte as \033 inside shell quoting instead.
  EXPECT_EQ(displayValueWarning("sixel\x1b[2J"),
            "tuvonel: TUVONEL_DISPLAY=$'sixel\\033[2J' is neither pixels nor text: ignored\n");
}

TEST(MouseChoice, TheUsualWordsForNoTurnItOffOthersAreSaidAndLeaveItOn) {
  struct Case {
    const char* value;
    bool wanted;
    // Whether a warning is due, kept apart from wanted because an unknown word does both: it
    // leaves the mouse on and is reported.
    bool warned;
  };
  // clang-format off
  const Case cases[] = {
      {nullptr, true, false}, {"1", true, false},  {"on", true, false},   {"YES", true, false}, {"true", true, false},
      {"0", false, false},    {"off", false, false}, {"No", false, false}, {"FALSE", false, false}, {"", false, false},
      {"maybe", true, true},  {"2", true, true},      {"off\x1b[2J", true, true},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "unset");
    EXPECT_EQ(mouseWanted({}, c.value), c.wanted);
    EXPECT_EQ(mouseValueWarning(c.value).empty(), !c.warned);
  }
  const std::vector<std::string> noMouse = {"--no-mouse"};
  EXPECT_FALSE(mouseWanted(noMouse, "on")) << "the option wins";
  EXPECT_EQ(mouseValueWarning("maybe"),
            "tuvonel: TUVONEL_MOUSE='maybe' is neither on nor off (1, on, yes, true; 0, off, no, false): the mouse "
            "stays on\n");
}

// Records the bands asked for, as "first+count".
class RecordingBands : public BandEncoder {
 public:
  // Keeps a reference, so the log must outlive the encoder.
  explicit RecordingBands(std::vector<std::string>& log) : log_(log) {}
  // "first+count", and ":column+columns" when not whole rows.
  std::string band(const tuvonel::pixels::Picture&, int first, int count, int firstColumn, int columns) override {
    // Rows and columns are counted from 0 here but from 1 in screen().at(): a change in row 5,
    // column 10 is logged as 4+1:9+1.
    std::string entry = std::to_string(first) + "+" + std::to_string(count);
    if (columns != kColumns) entry += ":" + std::to_string(firstColumn) + "+" + std::to_string(columns);
    log_.push_back(entry);
    return "<band>";
  }
  std::string removeAll() override {
    log_.push_back("remove");
    return "<remove>";
  }
  std::string scroll(int top, int bottom, int shift) override {
    // An empty string says that the terminal cannot move its pictures. Nothing is logged, and the
    // display has to send the moved rows as bands.
    if (!scrolls) return {};
    log_.push_back("scroll " + std::to_string(top) + "-" + std::to_string(bottom) + " by " + std::to_string(shift));
    return "<scroll>";
  }
  bool scrolls = false;

 private:
  std::vector<std::string>& log_;
};

class PictureDisplayTest : public ::testing::Test {
 protected:
  // A machine back in its starting mode gets no picture sent, as a later test shows, so a mode is
  // set before any test draws.
  PictureDisplayTest() : display(recorder()) { machine.setMode(kTextModeNoBurst); }
  std::unique_ptr<BandEncoder> recorder() {
    auto bands = std::make_unique<RecordingBands>(log);
    // The plain pointer is taken before ownership passes to the display. It lets a test switch
    // scrolling on later and is valid as long as the display lives.
    bands_ = bands.get();
    return bands;
  }
  // Lines of text on rows 1-23 starting with line `first`, and a status line
  // on row 24 that says which: the viewer's screen.
  void showLines(int first) {
    for (int row = 1; row <= 24; ++row) {
      // Row r reads "line first+r", so raising first by one gives each text row what stood one row
      // below it: a scroll by one line.
      const std::string text = row == 24 ? "status " + std::to_string(first) : "line " + std::to_string(first + row);
      // Writing to column 80 blanks what a longer earlier text left behind. Row 25 is not touched,
      // so a test can fill it separately.
      for (int column = 1; column <= 80; ++column)
        machine.screen().at(row, column) =
            Cell{static_cast<std::uint8_t>(column <= static_cast<int>(text.size()) ? text[column - 1] : ' '), 0x07};
    }
  }
  // Must stay declared before display: members are initialised in order of declaration, and
  // recorder() sets this pointer while display is being built. Declared later, it would be reset
  // to null afterwards.
  RecordingBands* bands_ = nullptr;
  // Returns the entries so far and empties the log, so the next check sees only what came after.
  std::vector<std::string> take() { return std::exchange(log, {}); }

  // Also declared before display, because the encoder holds a reference to it from construction
  // until display is destroyed.
  std::vector<std::string> log;
  PictureDisplay display;
  Machine machine;
  TimePoint now{};
};

TEST_F(PictureDisplayTest, SendsTheWholeScreenFirstThenOnlyChangedRows) {
  EXPECT_NE(display.update(machine, now, true), "");
  EXPECT_EQ(take(), (std::vector<std::string>{"0+25"}));
  EXPECT_EQ(display.update(machine, now, true), "");  // unchanged: nothing at all
  EXPECT_TRUE(take().empty());

  machine.screen().at(5, 10) = Cell{'A', 0x5D};  // a highlight moving from row 5 ...
  machine.screen().at(6, 10) = Cell{'B', 0x5D};
  machine.screen().at(9, 10) = Cell{'C', 0x5D};
  display.update(machine, now, true);
  // Rows 5 and 6 touch and share one band. Rows 7 and 8 did not change, so row 9 gets its own.
  // Each band is as narrow as its changed column.
  EXPECT_EQ(take(), (std::vector<std::string>{"4+2:9+1", "8+1:9+1"}));
}

TEST_F(PictureDisplayTest, ScrolledLinesAreMovedByTheTerminalWhereItsPicturesScroll) {
  bands_->scrolls = true;
  showLines(1);
  display.update(machine, now, true);
  take();
  showLines(2);  // Down: rows 2-23 move up a row, a new row 23, a new status line
  display.update(machine, now, true);
  // The scroll covers the 23 text rows and leaves the status line out. The uncovered row 23 and
  // the status line next to it then go out as one band of whole rows.
  EXPECT_EQ(take(), (std::vector<std::string>{"scroll 0-22 by 1", "22+2"}));
  showLines(1);  // Up
  display.update(machine, now, true);
  // The uncovered row is now the top one, sent whole. The status line lies apart from it, so just
  // its changed digit, column 8, is sent.
  EXPECT_EQ(take(), (std::vector<std::string>{"scroll 0-22 by -1", "0+1", "23+1:7+1"}));
  showLines(21);  // a page: the three lines it keeps are moved, the rest sent
  display.update(machine, now, true);
  // Going from first 1 to 21 is a shift of 20: rows 1 to 3 now show what rows 21 to 23 did. The 20
  // text rows below and the status line make 3+21.
  EXPECT_EQ(take(), (std::vector<std::string>{"scroll 0-22 by 20", "3+21"}));
  showLines(60);  // nothing kept
  display.update(machine, now, true);
  // One band spans the columns of all its changes: the line numbers differ in columns 6 and 7, the
  // status number in 8 and 9, hence 5+4.
  EXPECT_EQ(take(), (std::vector<std::string>{"0+24:5+4"}));
}

TEST_F(PictureDisplayTest, WherePicturesDoNotScrollMovedLinesAreSentAgain) {
  showLines(1);
  display.update(machine, now, true);
  take();
  showLines(2);
  display.update(machine, now, true);
  // The line numbers change within columns 6 and 7 and the status digit in column 8, so the joint
  // band is 5+3.
  EXPECT_EQ(take(), (std::vector<std::string>{"0+24:5+3"}));
}

TEST_F(PictureDisplayTest, AGlyphOrPaletteChangeResendsTheRowsThatShowIt) {
  machine.screen().at(3, 1) = Cell{'x', 0x07};
  machine.screen().at(20, 1) = Cell{'x', 0x07};
  display.update(machine, now, true);
  take();
  machine.glyphs.load('x', std::string(16, '\xFF'));
  display.update(machine, now, true);
  // No cell changed, yet both rows showing the glyph are sent, and whole, not just the column the
  // x stands in.
  EXPECT_EQ(take(), (std::vector<std::string>{"2+1", "19+1"}));
  machine.palette.registers[0] = 1;  // the background of every cell
  display.update(machine, now, true);
  EXPECT_EQ(take(), (std::vector<std::string>{"0+25"}));
}

TEST_F(PictureDisplayTest, UnderTheSizeNoticeItKeepsTheScreenAndRedrawsItAfter) {
  display.update(machine, now, true);
  take();
  EXPECT_EQ(display.hide(), "<remove>");
  machine.screen().at(1, 1) = Cell{'Z', 0x1F};
  EXPECT_EQ(display.update(machine, now, false), "");
  // The single entry comes from hide(): the update with false as its last argument asked the
  // encoder for nothing, though a cell had changed.
  EXPECT_EQ(take(), (std::vector<std::string>{"remove"}));
  // redraw() is given no machine, so it works from what the display has kept. It removes the old
  // pictures before sending the 25 rows.
  EXPECT_NE(display.redraw(), "");
  EXPECT_EQ(take(), (std::vector<std::string>{"remove", "0+25"}));
}

TEST_F(PictureDisplayTest, OnTwentyFourRowsOnlyShownRowsGoOutAndAllOfThemWhenTheyMove) {
  display.resized({80, 24}, {});
  display.update(machine, now, true);
  EXPECT_EQ(take(), (std::vector<std::string>{"0+24"}));
  machine.screen().at(25, 1) = Cell{'H', 0x07};  // row 25 in use: rows 2-25
  display.update(machine, now, true);
  // Each shown row now sits one place higher in the terminal, so the 24 go out again although one
  // cell changed.
  EXPECT_EQ(take(), (std::vector<std::string>{"1+24"}));
  EXPECT_EQ(display.view().firstRow, 1);
  machine.screen().at(25, 2) = Cell{'i', 0x07};
  display.update(machine, now, true);
  // Bands count rows of the screen, not of the terminal: row 25 is 24 here although it stands on
  // the terminal's 24th line.
  EXPECT_EQ(take(), (std::vector<std::string>{"24+1:1+1"}));
  machine.screen().at(1, 1) = Cell{'Z', 0x07};  // not shown
  EXPECT_EQ(display.update(machine, now, true), "");
  EXPECT_TRUE(take().empty());
  machine.screen().at(25, 1) = machine.screen().at(25, 2) = Cell{};
  display.update(machine, now, true);
  EXPECT_EQ(take(), (std::vector<std::string>{"0+24"}));
  EXPECT_EQ(display.view().firstRow, 0);
}

TEST_F(PictureDisplayTest, TheTerminalMovesOnlyRowsShownBeforeAndAfter) {
  bands_->scrolls = true;
  display.resized({80, 24}, {});
  showLines(1);
  machine.screen().at(25, 1) = Cell{'H', 0x07};  // rows 2-25 shown
  display.update(machine, now, true);
  take();
  showLines(2);  // rows 1-22 move up a row, but row 1 is not shown
  display.update(machine, now, true);
  // The two entries count differently. The scroll names terminal rows, where 0 is screen row 2, so
  // 0-21 are screen rows 2 to 23. The band names screen rows: 22+2 is the new row 23 and the
  // status line.
  EXPECT_EQ(take(), (std::vector<std::string>{"scroll 0-21 by 1", "22+2"}));
}

// The mouse cursor lies over the frame: with it over the text a scroll
// still goes out as one scroll, then the cursor's rows; a move of the
// pointer sends the rows of the two cells it left and entered, and one
// within a cell nothing.
TEST_F(PictureDisplayTest, TheMouseCursorNeverBreaksAScrollAndAMoveSendsItsCellsOnly) {
  bands_->scrolls = true;
  showLines(1);
  machine.pointer.moveTo(10, 40);
  display.update(machine, now, true);
  take();
  showLines(2);
  display.update(machine, now, true);
  // The scroll carries the drawn cursor from row 10 up to row 9. Row 9 has to be restored and the
  // cursor drawn again in row 10, which gives 8+2 in column 40.
  EXPECT_EQ(take(), (std::vector<std::string>{"scroll 0-22 by 1", "8+2:39+1", "22+2"}));
  machine.pointer.moveTo(15, 41);
  display.update(machine, now, true);
  EXPECT_EQ(take(), (std::vector<std::string>{"9+1:39+1", "14+1:40+1"}));
  machine.pointer.moveTo(15, 41);
  EXPECT_EQ(display.update(machine, now, true), "");
}

// Back in the mode it found, the machine shows the command line's screen,
// which the way out brings back: no picture of it is sent first.
TEST_F(PictureDisplayTest, TheWayOutsBlankScreenIsNotSent) {
  showLines(1);
  display.update(machine, now, true);
  take();
  machine.setMode(machine.modeAtStart);
  EXPECT_EQ(display.update(machine, now, true), "");
  EXPECT_TRUE(take().empty());
}

TEST_F(PictureDisplayTest, ABlinkingCellTurnsOnTheBlinkClockAndOnlyThen) {
  display.update(machine, now, true);
  take();
  // With no blinking cell there is no time to wake up for, so the result is empty.
  EXPECT_FALSE(display.nextChange(now));
  // The top bit of the attribute 0x8F makes the cell blink.
  machine.screen().at(12, 40) = Cell{'*', 0x8F};
  display.update(machine, now, true);
  take();
  const std::optional<TimePoint> turn = display.nextChange(now);
  ASSERT_TRUE(turn);
  // The phase turns exactly at the time nextChange() gave: a millisecond earlier nothing is sent,
  // at that time the blinking cell's row is.
  EXPECT_EQ(display.turnBlink(*turn - std::chrono::milliseconds(1), true), "");
  EXPECT_NE(display.turnBlink(*turn, true), "");
  EXPECT_EQ(take(), (std::vector<std::string>{"11+1"}));
}

}  // namespace
}  // namespace tuvonel::terminal::graphics
