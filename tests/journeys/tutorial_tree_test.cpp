// The themes menu and the four topic menus: frames, highlights, the files
// they open and the screens they uncover.
#include <string>
#include <vector>

#include "console/console.h"
#include "journeys/journey_support.h"
#include "test_names.h"

namespace tuvonel::testing {
namespace {

// Builds one 38-cell frame row: a side, 36 cells of content and a side. resize() pads short text
// and would cut longer text, so the width holds. framed(11, "-= Graphics =-") gives 11 blanks, 14
// characters and 11 more blanks.
std::string framed(int leading, const std::string& text) {
  std::string field = std::string(static_cast<std::size_t>(leading), ' ') + text;
  field.resize(36, ' ');
  return "\xBA" + field + "\xBA";
}
const std::string kTop = "\xC9" + std::string(36, '\xCD') + "\xBB";
const std::string kSeparator = "\xBA" + std::string(36, '\xCD') + "\xBA";
const std::string kBlank = "\xBA" + std::string(36, ' ') + "\xBA";
const std::string kBottom = "\xC8" + std::string(36, '\xCD') + "\xBC";

std::vector<std::string> repeat(const std::string& key, int times) {
  return std::vector<std::string>(static_cast<std::size_t>(times), key);
}

// One topic menu as the tests expect it. frame[i] stands on screen row 7 + i; a border, a title
// and a rule come first, so items[0] belongs to frame[3] on row 10, and the items must follow the
// order of the frame rows.
struct Topic {
  const char* name;
  int theme;                       // item in the themes menu
  std::vector<std::string> frame;  // rows from 7
  struct Item {
    // Text the highlight writes at column 25. It may differ from the frame row beneath (COLOR2.TXT
    // over COLORS.TXT), and a trailing blank counts, because it widens the coloured stretch.
    const char* label;
    // Name the viewer must show letter for letter; debug.txt and OPTIMI~1.TXT differ from what the
    // menu shows.
    const char* file;
  };
  std::vector<Item> items;
};

const std::vector<Topic>& topics() {
  static const std::vector<Topic> all = {
      {"asm",
       1,
       {kTop, framed(5, "-= ASM,Interrupts,Pokes =-"), kSeparator, framed(1, "ASMTUT.TXT  => Learn ASM for QB"),
        framed(1, "ASM.TXT     => Add ASM to your code"), framed(1, "BIOS.TXT    => Use BIOS interrupts"),
        framed(1, "HEX.TXT     => Hexadecimal numbers"), framed(1, "HEX-BIN.TXT => Hex and Bin numbers"),
        framed(1, "BITS.TXT    => Take bits from bytes"), framed(1, "MEM.TXT     => Segments and offsets"),
        framed(1, "POKE.TXT    => Poke and Peek"), framed(1, "DEBUG.TXT   => Usage of this tool"), kBlank, kBottom},
       {{"ASMTUT.TXT", "ASMTUT.TXT"},
        {"ASM.TXT", "ASM.TXT"},
        {"BIOS.TXT", "BIOS.TXT"},
        {"HEX.TXT", "HEX.TXT"},
        {"HEX-BIN.TXT", "HEX-BIN.TXT"},
        {"BITS.TXT", "BITS.TXT"},
        {"MEM.TXT ", "MEM.TXT"},
        {"POKE.TXT", "POKE.TXT"},
        {"DEBUG.TXT", "debug.txt"}}},
      {"graphics",
       2,
       {kTop, framed(11, "-= Graphics =-"), kSeparator, framed(1, "FLICKER.TXT  => Avoid monitoring"),
        framed(1, "GETPUT13.TXT=> Get and Put"), framed(1, "OPTIMIZ5.TXT=> Sprites"),
        framed(1, "SCROLL.TXT  => Pixel by pixel"), framed(1, "STUFF2.TXT  => Bload,Bsave,Palette."),
        framed(1, "3D.TXT      => 3D graphics."), framed(1, "CLIPING.TXT => Scroll tecniques"),
        framed(1, "SCROLL2.TXT => Tile by tile"), framed(1, "COLORS.TXT  => Using colors"), kBlank, kBottom},
       {{"FLICKER.TXT", "FLICKER.TXT"},
        {"GETPUT13.TXT", "GETPUT13.TXT"},
        {"OPTIMIZ5.TXT", "OPTIMI~1.TXT"},
        {"SCROLL.TXT", "SCROLL.TXT"},
        {"STUFF2.TXT", "STUFF2.TXT"},
        {"3D.TXT", "3D.TXT"},
        {"CLIPING.TXT ", "CLIPING.TXT"},
        {"SCROLL2.TXT", "SCROLL2.TXT"},
        {"COLOR2.TXT", "COLORS.txt"}}},
      {"keys and mouse",
       3,
       {kTop, framed(9, "-= Keys & Mouse =-"), kSeparator, framed(1, "ARROWS.TXT   => Using the arrows"),
        framed(1, "KEYS.TXT     => Many ways..."), framed(1, "MOUSE.TXT    => Programing mouse"), kBottom},
       {{"ARROWS.TXT", "ARROWS.TXT"}, {"KEYS.TXT", "KEYS.TXT"}, {"MOUSE.TXT", "MOUSE.TXT"}}},
      {"examples",
       4,
       {kTop, framed(4, "-= Examples & Miscelaneous =-"), kSeparator, framed(1, "BITS.BAS"), framed(1, "ANIMATE.BAS"),
        framed(1, "MODEX.BAS"), framed(1, "REDEF.BAS"), framed(1, "FONT.BAS"), framed(1, "SUBTUTOR.BAS"),
        framed(1, "3SIMULAT.BAS"), framed(1, "KEYS.BAS"), framed(1, "WAV.BAS"), framed(1, "BIOS.BAS"),
        framed(1, "REBOOT.BAS"), framed(1, "STARS.BAS"), framed(1, "FIRE.BAS"), kBottom},
       {{"BITS.BAS", "BITS.BAS"},
        {"ANIMATE.BAS", "ANIMATE.BAS"},
        {"MODEX.BAS", "MODEX.BAS"},
        {"REDEF.BAS", "REDEF.BAS"},
        {"FONT.BAS", "FONT.BAS"},
        {"SUBTUTOR.BAS", "SUBTUTOR.BAS"},
        {"3SIMULAT.BAS ", "3SIMULAT.BAS"},
        {"KEYS.BAS", "KEYS.BAS"},
        {"WAV.BAS", "WAV.BAS"},
        {"BIOS.BAS", "BIOS.BAS"},
        {"REBOOT.BAS", "REBOOT.BAS"},
        {"STARS.BAS", "STARS.BAS"},
        {"FIRE.BAS", "FIRE.BAS"}}},
  };
  return all;
}

// Files on disk are spelt in upper case, to be found without regard to case.
std::string upper(std::string s) {
  // toupper() is undefined for negative values, which a plain char can hold, hence the cast to
  // unsigned char.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

class TutorialTree : public Journey {
 protected:
  TutorialTree() {
    // The files must exist before run(). The viewer does not show the first line of a file, so the
    // name goes on the second, where it lands on row 1 and proves that the right file was opened.
    for (const Topic& topic : topics())
      for (const Topic::Item& item : topic.items)
        folder.write(upper(item.file), std::string("0\r\n") + item.file + "\r\n");
  }
  // Keys from the main menu into a topic menu.
  static std::vector<std::string> intoTopic(const Topic& topic) {
    // The highlight starts on README.TXT in row 8, so three Downs pass rows 11 and 12 and reach
    // ENTER THE TUTORIAL on row 14.
    std::vector<std::string> keys = repeat(keys::kDown, 3);
    keys.push_back(keys::kReturn);
    // Item 1 is already highlighted at entry, hence one Down fewer than the item number: theme 3
    // takes two.
    for (int i = 1; i < topic.theme; ++i) keys.push_back(keys::kDown);
    keys.push_back(keys::kReturn);
    return keys;
  }
};

TEST_F(TutorialTree, ThemesMenuFrameAndHighlightsOverTheMainMenu) {
  Page mainMenu, themes, graphics;
  // Each look records the page before its own keys go in, so themes shows the menu opened by the
  // Return of the step before, and graphics shows what the single Down led to.
  host.then(look(mainMenu, {keys::kDown, keys::kDown, keys::kDown, keys::kReturn}))
      .then(look(themes, {keys::kDown}))
      .then(look(graphics, {keys::kEscape}))
      .then(press({keys::kEscape}));
  EXPECT_EQ(run(), 0);

  const std::vector<std::string> frame = {kTop,
                                          framed(5, "-= The Tutorial Themes =-"),
                                          kSeparator,
                                          framed(1, "ASM, INTERRUPTS,POKES..."),
                                          framed(5, "This is what you need to"),
                                          framed(5, "improve your code."),
                                          framed(1, "GRAPHICS"),
                                          framed(5, "Advanced stuff."),
                                          framed(1, "KEYS & MOUSE"),
                                          framed(5, "The key traping."),
                                          framed(1, "EXAMPLES & MISCELANEOUS"),
                                          framed(5, "Programs and tips."),
                                          kBlank,
                                          kBottom};
  for (std::size_t i = 0; i < frame.size(); ++i) {
    // The 14 frame rows fill screen rows 6 to 19, one row higher than a topic frame starts, which
    // puts the first theme, frame[3], on row 9.
    const int row = 6 + static_cast<int>(i);
    if (row == 9) continue;  // under the highlight
    EXPECT_EQ(textAt(themes, row, 20, 38), frame[i]) << "row " << row;
    EXPECT_EQ(attributeOf(themes, row, 20, 38), kFrameAttr) << "row " << row;
  }
  // "ASM, INTERRUPTS,POKES... " colours the blank after the name too.
  EXPECT_EQ(textAt(themes, 9, 22, 25), "ASM, INTERRUPTS,POKES... ");
  EXPECT_EQ(attributeOf(themes, 9, 22, 25), kHiliteAttr);
  EXPECT_EQ(attributeOf(themes, 9, 47, 1), kFrameAttr);
  // Down skips the description rows.
  EXPECT_EQ(attributeOf(graphics, 12, 22, 8), kHiliteAttr);
  EXPECT_EQ(attributeOf(graphics, 9, 22, 25), kFrameAttr);
  // The main menu shows where the themes frame does not cover it.
  EXPECT_EQ(textAt(themes, 5, 18, 38), textAt(mainMenu, 5, 18, 38));
  // The main menu frame begins in column 18 and the themes frame in column 20, so two columns of
  // the lower frame stay in view.
  EXPECT_EQ(textAt(themes, 10, 18, 2), textAt(mainMenu, 10, 18, 2));
}

// The parameter is an index into topics(), so the values given to the suite must stay below the
// number of entries there.
class TopicMenus : public TutorialTree, public ::testing::WithParamInterface<std::size_t> {};

// Walks one topic menu in a single run: entry, wrapping both ways, then each item opened, left and
// stepped past. The steps are queued first, and the pages can be checked only after run() has
// filled them.
TEST_P(TopicMenus, FramesHighlightsWrapAndEveryFileOpensByItsExactName) {
  const Topic& topic = topics()[GetParam()];
  const int count = static_cast<int>(topic.items.size());
  Page themes, entry, wrappedUp, wrappedDown;
  // Sized in advance, because the queued steps fill these pages during run(); growing a vector
  // after queuing would move its elements away from them.
  std::vector<Page> highlighted(static_cast<std::size_t>(count)), viewer(static_cast<std::size_t>(count)),
      back(static_cast<std::size_t>(count));
  std::vector<std::string> in = intoTopic(topic);
  in.pop_back();  // stop at the themes menu first
  host.then(press(in)).then(look(themes, {keys::kReturn}));
  host.then(look(entry, {keys::kUp})).then(look(wrappedUp, {keys::kDown})).then(look(wrappedDown, {}));
  host.then(press({}));
  // Return opens the file, Esc goes back to the menu and Down moves on. The Down after the last
  // item wraps to item 1, and the Esc that follows leaves from there.
  for (int i = 0; i < count; ++i) {
    host.then(look(highlighted[static_cast<std::size_t>(i)], {keys::kReturn}))
        .then(look(viewer[static_cast<std::size_t>(i)], {keys::kEscape}))
        .then(look(back[static_cast<std::size_t>(i)], {keys::kDown}));
  }
  Page afterTopic, afterThemes;
  host.then(press({keys::kEscape})).then(look(afterTopic, {keys::kEscape})).then(look(afterThemes, {keys::kEscape}));
  EXPECT_EQ(run(), 0);

  // The frame, cell for cell, with item 1 highlighted at entry.
  for (std::size_t i = 0; i < topic.frame.size(); ++i) {
    const int row = 7 + static_cast<int>(i);
    // Row 10 holds the highlight label in place of the frame text and is checked separately below.
    if (row == 10) continue;
    EXPECT_EQ(textAt(entry, row, 23, 38), topic.frame[i]) << topic.name << " row " << row;
    EXPECT_EQ(attributeOf(entry, row, 23, 38), kFrameAttr) << topic.name << " row " << row;
  }
  const std::string firstLabel = topic.items[0].label;
  // Column 25 follows from the frame: its side in column 23, one leading blank, then the name.
  EXPECT_EQ(textAt(entry, 10, 25, static_cast<int>(firstLabel.size())), firstLabel);
  EXPECT_EQ(attributeOf(entry, 10, 25, static_cast<int>(firstLabel.size())), kHiliteAttr);
  // Up on item 1 highlights the last item; Down there goes back to item 1.
  EXPECT_EQ(attributeOf(wrappedUp, 9 + count, 25, 3), kHiliteAttr) << topic.name;
  EXPECT_EQ(attributeOf(wrappedUp, 10, 25, 3), kFrameAttr) << topic.name;
  EXPECT_EQ(attributeOf(wrappedDown, 10, 25, 3), kHiliteAttr) << topic.name;

  for (int i = 0; i < count; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const Topic::Item& item = topic.items[k];
    const int row = 10 + i;
    // A trailing blank of the label counts: "MEM.TXT " is 8 wide and colours columns 25 to 32, so
    // column 33 is the one that must keep the frame colours.
    const int width = static_cast<int>(std::string(item.label).size());
    EXPECT_EQ(textAt(highlighted[k], row, 25, width), item.label) << topic.name;
    EXPECT_EQ(attributeOf(highlighted[k], row, 25, width), kHiliteAttr) << item.label;
    EXPECT_EQ(attributeOf(highlighted[k], row, 25 + width, 1), kFrameAttr) << item.label;
    // The viewer shows line 1 of the file (its own name) and the name as passed.
    EXPECT_EQ(textAt(viewer[k], 1, 1, static_cast<int>(std::string(item.file).size())), item.file);
    EXPECT_NE(rowText(viewer[k], 24).find(std::string("| File: ") + item.file + " "), std::string::npos) << item.file;
    // Esc in the viewer gives back the menu with the same item highlighted.
    EXPECT_EQ(back[k], highlighted[k]) << item.label;
  }
  EXPECT_EQ(afterThemes.at(12, 22).attribute, kFrameAttr);  // main menu back, tutorial frames gone
}

// The values cover indexes 0 to 3, and a new topic needs its index added here to be run. Names
// such as "keys and mouse" hold blanks, which GoogleTest does not accept in test names, so they go
// through caseName().
INSTANTIATE_TEST_SUITE_P(AllFour, TopicMenus, ::testing::Values(0u, 1u, 2u, 3u),
                         [](const auto& info) { return caseName(topics()[info.param].name, info.index); });

TEST_F(TutorialTree, EscUncoversEachLevelExactlyAndLowerFramesShowWhereUncovered) {
  // The keys menu is the shortest, 7 rows from row 7 to row 13, and so leaves the lower part of
  // the themes frame uncovered.
  const Topic& keysMouse = topics()[2];
  Page mainMenu, themes, topic, themesAgain, mainAgain;
  std::vector<std::string> in = intoTopic(keysMouse);
  in.pop_back();
  host.then(press({keys::kDown, keys::kDown, keys::kDown}))
      .then(look(mainMenu, {keys::kReturn}))
      .then(press({keys::kDown, keys::kDown}))
      .then(look(themes, {keys::kReturn}))
      .then(look(topic, {keys::kDown, keys::kEscape}))
      .then(look(themesAgain, {keys::kEscape}))
      .then(look(mainAgain, {keys::kEscape}));
  EXPECT_EQ(run(), 0);
  // Equal pages mean that both the picture and the highlight on KEYS & MOUSE came back, although
  // the topic menu was left from its second item.
  EXPECT_EQ(themesAgain, themes);
  EXPECT_EQ(mainAgain, mainMenu);
  // The themes frame stays visible around the topic frame: its top border,
  // its columns 20-22 and, below the short keys menu, its rows 14-19.
  EXPECT_EQ(textAt(topic, 6, 20, 38), textAt(themes, 6, 20, 38));
  for (int row = 7; row <= 19; ++row) EXPECT_EQ(textAt(topic, row, 20, 3), textAt(themes, row, 20, 3)) << row;
  for (int row = 14; row <= 19; ++row) EXPECT_EQ(textAt(topic, row, 20, 38), textAt(themes, row, 20, 38)) << row;
}

// GRAPHICS is opened twice in one run, the second time by a bare Return in the themes menu. That
// works only if the themes menu kept its selection, while the topic menu must start afresh.
TEST_F(TutorialTree, SelectionIsKeptAcrossActionsAndResetOnEntry) {
  const Topic& graphics = topics()[1];
  std::vector<std::string> in = intoTopic(graphics);
  Page themesBack, reentered, colorLabel, colorAfter;
  host.then(press(in))
      .then(press(repeat(keys::kDown, 8)))  // item 9: COLORS
      .then(look(colorLabel, {keys::kDown}))
      .then(look(colorAfter, {keys::kEscape}))
      .then(look(themesBack, {keys::kReturn}))
      .then(look(reentered, {keys::kEscape}))
      .then(press({keys::kEscape, keys::kEscape}));
  EXPECT_EQ(run(), 0);
  // Row 18 reads COLOR2.TXT while highlighted, COLORS.TXT after.
  EXPECT_EQ(textAt(colorLabel, 18, 25, 10), "COLOR2.TXT");
  // Item 9 stands on row 18. Down from it wraps to item 1, so row 18 shows the frame text again.
  EXPECT_EQ(textAt(colorAfter, 18, 25, 10), "COLORS.TXT");
  // Back in the themes menu, GRAPHICS is still highlighted.
  EXPECT_EQ(attributeOf(themesBack, 12, 22, 8), kHiliteAttr);
  // Opening the topic again starts on item 1.
  EXPECT_EQ(attributeOf(reentered, 10, 25, 11), kHiliteAttr);
}

// With 13 items and no blank row, this frame has 17 rows and ends directly above the help line.
// Scrolling by one line would move the title from row 2 to row 1.
TEST_F(TutorialTree, ExamplesMenuEndsOnRow23AndNothingScrolls) {
  Page examples;
  host.then(press(intoTopic(topics()[3])))
      .then(look(examples, {keys::kEscape}))
      .then(press({keys::kEscape, keys::kEscape}));
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(textAt(examples, 23, 23, 38), kBottom);
  EXPECT_EQ(textAt(examples, 2, 12, 11), "The Tuvonel");  // the title is still on row 2
  EXPECT_EQ(textAt(examples, 24, 4, 20), "Use the arrow keys t");
}

}  // namespace
}  // namespace tuvonel::testing
