// The pointer in the menus, the viewer and the error stop's key prompt:
// clicks choose and leave, the wheel moves the highlight and scrolls.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "console/console.h"
#include "journeys/journey_support.h"
#include "test_names.h"

namespace tuvonel::testing {
namespace {

// `times` must not be negative: the cast would turn -1 into a huge count and building the vector
// would throw.
std::vector<std::string> repeat(const std::string& key, int times) {
  return std::vector<std::string>(static_cast<std::size_t>(times), key);
}

// Matches the text at any column of the row, so tests that care about the exact place use
// attributeOf or compare a substring instead.
bool shows(const Page& page, int row, const std::string& text) {
  return rowText(page, row).find(text) != std::string::npos;
}

using PointerInMenus = Journey;

// The steps form one continuous visit: each Esc brings back the main menu for the next click, and
// the last step needs two, one for the themes menu and one for the main menu. readme.txt has to
// exist, or the first click would end in the error stop instead of the viewer.
TEST_F(PointerInMenus, AClickOnEachMainMenuItemChoosesIt) {
  folder.write("readme.txt", "0\r\nthe readme\r\n");
  Page viewer, colours, fonts, themes;
  // Anywhere on an item's row inside the box will do.
  host.then(point({clickAt(8, 50)}))
      .then(lookThenPoint(viewer, {}))
      .then(press({keys::kEscape}))
      .then(point({clickAt(11, 19)}))
      .then(look(colours, {keys::kEscape}))
      .then(point({clickAt(12, 40)}))
      .then(look(fonts, {keys::kEscape}))
      .then(point({clickAt(14, 54)}))
      .then(look(themes, {keys::kEscape, keys::kEscape}));
  EXPECT_EQ(run(), 0);
  EXPECT_TRUE(shows(viewer, 24, "| File: readme.txt")) << rowText(viewer, 24);
  EXPECT_TRUE(shows(colours, 11, "What color?"));
  EXPECT_TRUE(shows(fonts, 11, "Select font"));
  EXPECT_TRUE(shows(themes, 7, "-= The Tutorial Themes =-"));
}

// `files` must be in the order of the topic's menu, because the test derives the row to click from
// the index. `themeRow` is the screen row of the topic in the themes menu.
struct TopicCase {
  std::string name;
  int themeRow;
  std::vector<std::string> files;  // as the viewer's status line names them
};

// The list is built on the first call, so it is ready when the suite below asks for its
// parameters, whatever order the globals of the test binary are initialised in.
const std::vector<TopicCase>& topicCases() {
  static const std::vector<TopicCase> all = {
      {"asm",
       9,
       {"ASMTUT.TXT", "ASM.TXT", "BIOS.TXT", "HEX.TXT", "HEX-BIN.TXT", "BITS.TXT", "MEM.TXT", "POKE.TXT", "debug.txt"}},
      {"graphics",
       12,
       {"FLICKER.TXT", "GETPUT13.TXT", "OPTIMI~1.TXT", "SCROLL.TXT", "STUFF2.TXT", "3D.TXT", "CLIPING.TXT",
        "SCROLL2.TXT", "COLORS.txt"}},
      {"keys and mouse", 14, {"ARROWS.TXT", "KEYS.TXT", "MOUSE.TXT"}},
      {"examples",
       16,
       {"BITS.BAS", "ANIMATE.BAS", "MODEX.BAS", "REDEF.BAS", "FONT.BAS", "SUBTUTOR.BAS", "3SIMULAT.BAS", "KEYS.BAS",
        "WAV.BAS", "BIOS.BAS", "REBOOT.BAS", "STARS.BAS", "FIRE.BAS"}},
  };
  return all;
}

class PointerInTopics : public Journey, public ::testing::WithParamInterface<TopicCase> {};

// Goes by keys to the themes menu, by click to the topic, then through click, look and Esc for
// each file. The three closing Escs leave the topic menu, the themes menu and the main menu.
TEST_P(PointerInTopics, AClickOnTheThemeThenOnEachFileOpensIt) {
  const TopicCase& topic = GetParam();
  for (const std::string& file : topic.files) folder.write(file, "0\r\n" + file + "\r\n");
  // Sized before any step is added: each look step writes into its own element during run(), so
  // the vector must not grow and move its pages in between.
  std::vector<Page> viewers(topic.files.size());
  Page last;
  host.then(press({keys::kDown, keys::kDown, keys::kDown, keys::kReturn})).then(point({clickAt(topic.themeRow, 30)}));
  // File i stands on row 10 + i. With the three files of "keys and mouse" the clicks fall on rows
  // 10, 11 and 12, which is why lastRow below is 9 + 3 = 12.
  for (std::size_t i = 0; i < topic.files.size(); ++i)
    host.then(point({clickAt(10 + static_cast<int>(i), 40)})).then(look(viewers[i], {keys::kEscape}));
  host.then(look(last, repeat(keys::kEscape, 3)));
  EXPECT_EQ(run(), 0);
  for (std::size_t i = 0; i < topic.files.size(); ++i)
    EXPECT_TRUE(shows(viewers[i], 24, "| File: " + topic.files[i] + " ")) << rowText(viewers[i], 24);
  // The topic menu comes back with the item last clicked highlighted.
  const int lastRow = 9 + static_cast<int>(topic.files.size());
  EXPECT_EQ(attributeOf(last, lastRow, 25, 3), kHiliteAttr);
}

INSTANTIATE_TEST_SUITE_P(AllFour, PointerInTopics, ::testing::ValuesIn(topicCases()), CaseNamed{});

// Applying a theme or font returns to the main menu with the same item still highlighted, so a
// Return reopens the list for the next click. After the last round the list is therefore open once
// more, and an Esc has to close it before the journey goes on.
TEST_F(PointerInMenus, AClickOnEachThemeAppliesItAndEachFontLoadsIt) {
  // ICE, FIRE, BLUE, BLACK&WHITE: the values for attributes 8, 13, 7, 5.
  constexpr std::array<std::array<int, 4>, 4> kThemes = {
      {{15, 1, 3, 14}, {14, 6, 4, 0}, {14, 15, 1, 3}, {15, 0, 0, 15}}};
  std::array<Palette, 4> palettes;
  host.then(press({keys::kDown, keys::kReturn}));
  for (int k = 0; k < 4; ++k) {
    // `k` is captured by value because the step runs inside run(), long after this loop has ended;
    // `palettes` outlives the run and can be held by reference.
    host.then(point({clickAt(13 + k, 33)})).then([&palettes, k](Machine& m) {
      palettes[static_cast<std::size_t>(k)] = m.palette;
      m.keyboard.push(keys::kReturn);  // CHANGE COLORS again
    });
  }
  host.then(press({keys::kEscape, keys::kDown, keys::kReturn}));  // on to CHANGE FONT
  for (int k = 0; k < 7; ++k) host.then(point({clickAt(13 + k, 33)})).then(press({keys::kReturn}));
  host.then(press({keys::kEscape, keys::kEscape}));
  EXPECT_EQ(run(), 0);
  for (std::size_t k = 0; k < 4; ++k) {
    const auto& r = palettes[k].registers;
    // The registers are picked in the order 8, 13, 7, 5 to match the rows of kThemes. For BLUE, k
    // = 2, that means r[8] = 14, r[13] = 15, r[7] = 1 and r[5] = 3.
    EXPECT_EQ((std::array<int, 4>{r[8], r[13], r[7], r[5]}), kThemes[k]) << "theme " << k + 1;
  }
  // The test writes none of these files itself, so it takes a file's presence after the run as the
  // sign that the click loaded that font.
  for (const char* file : {"KIDS-2.FNT", "ROMAN-1.FNT", "ANTIQUE.FNT", "COURIOR.fnt", "COMPUTER.fnt", "ASCII.fnt"})
    EXPECT_TRUE(std::filesystem::exists(folder.path() / file)) << file << " was not loaded";
}

// The themes stand on rows 9, 12, 14 and 16, and the highlight starts on 9. One step up wraps to
// 16, two down go over 9 to 12, and three down go over 14 and 16 back to 9.
TEST_F(PointerInMenus, TheWheelMovesTheHighlightWithWrapAround) {
  Page wrappedUp, twoDown, wrappedDown;
  host.then(press({keys::kDown, keys::kDown, keys::kDown, keys::kReturn}))
      .then(point({wheelAt(12, 30, -1)}))
      .then(lookThenPoint(wrappedUp, {wheelAt(3, 3, 2)}))  // the wheel works wherever the pointer is
      .then(lookThenPoint(twoDown, {wheelAt(12, 30, 3)}))
      .then(look(wrappedDown, repeat(keys::kEscape, 2)));
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(attributeOf(wrappedUp, 16, 22, 23), kHiliteAttr);  // EXAMPLES & MISCELANEOUS
  EXPECT_EQ(attributeOf(twoDown, 12, 22, 8), kHiliteAttr);     // GRAPHICS
  EXPECT_EQ(attributeOf(wrappedDown, 9, 22, 24), kHiliteAttr);
}

// `leaves` says whether the action should act like Esc in the themes menu; if not, the menu must
// stay exactly as it was.
struct LeaveCase {
  std::string name;
  PointerAction action;
  bool leaves;
};

class PointerLeavesMenus : public Journey, public ::testing::WithParamInterface<LeaveCase> {};

// The main menu is kept with its fourth item highlighted, just before Return, so the comparison of
// whole pages also proves that leaving brings back the same highlight. The number of closing Escs
// depends on where the action ended: one from the main menu, two from the themes menu.
TEST_P(PointerLeavesMenus, RightButtonAndOutsideClickAreEscElsewhereNothing) {
  const LeaveCase& c = GetParam();
  Page mainMenu, themes, after;
  host.then(press({keys::kDown, keys::kDown, keys::kDown}))
      .then(look(mainMenu, {keys::kReturn}))
      .then(lookThenPoint(themes, {c.action}))
      .then(look(after, repeat(keys::kEscape, c.leaves ? 1 : 2)));
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(after, c.leaves ? mainMenu : themes);
}

// Column 58 of row 9 already counts as outside, while the border on row 6 and the description on
// row 10 belong to the box, where a left click neither chooses nor leaves.
INSTANTIATE_TEST_SUITE_P(Cases, PointerLeavesMenus,
                         ::testing::Values(LeaveCase{"right button on an item", clickAt(12, 30, Button::right), true},
                                           LeaveCase{"right button outside", clickAt(2, 70, Button::right), true},
                                           LeaveCase{"left click outside the box", clickAt(20, 30), true},
                                           LeaveCase{"left click just right of the box", clickAt(9, 58), true},
                                           LeaveCase{"left click on a description row", clickAt(10, 30), false},
                                           LeaveCase{"left click on the border", clickAt(6, 30), false},
                                           LeaveCase{"press outside, release inside",
                                                     [](PointerDriver& p) {
                                                       p.moveTo(2, 2);
                                                       p.press(Button::left);
                                                       p.moveTo(10, 30);
                                                       p.release(Button::left);
                                                     },
                                                     false}),
                         CaseNamed{});

// The highlight starts on row 9, so finding it on row 12 shows that the press alone moved it. The
// release on row 14 neither chooses that item nor takes the highlight along.
TEST_F(PointerInMenus, PressOnOneItemAndReleaseOnAnotherOnlyHighlights) {
  Page moved;
  host.then(press({keys::kDown, keys::kDown, keys::kDown, keys::kReturn}))
      .then(point({[](PointerDriver& p) {
        p.moveTo(12, 30);
        p.press(Button::left);
        p.moveTo(14, 30);
        p.release(Button::left);
      }}))
      .then(look(moved, repeat(keys::kEscape, 2)));
  EXPECT_EQ(run(), 0);
  EXPECT_TRUE(shows(moved, 7, "-= The Tutorial Themes =-")) << "still the themes menu";
  EXPECT_EQ(attributeOf(moved, 12, 22, 8), kHiliteAttr);
  EXPECT_EQ(attributeOf(moved, 14, 22, 12), kFrameAttr);
}

// A release lost on the way (tmux's pane switch, a report missing): the next
// click still chooses.
TEST_F(PointerInMenus, AClickAfterAPressWhoseReleaseWasLostChooses) {
  // The second click brings its own press and release. That new press has to replace the one still
  // open from row 11, or the release on row 14 would be paired with the wrong item.
  Page themes;
  host.then(point({[](PointerDriver& p) {
        p.moveTo(11, 30);  // COLOURS, pressed and never released
        p.press(Button::left);
      }}))
      .then(point({clickAt(14, 30)}))
      .then(look(themes, {keys::kEscape, keys::kEscape}));
  EXPECT_EQ(run(), 0);
  EXPECT_TRUE(shows(themes, 7, "-= The Tutorial Themes =-")) << rowText(themes, 7);
}

// A double-click on ENTER THE TUTORIAL opens the themes menu; its second
// click, on the same cell, is not also a click on KEYS AND MOUSE there.
TEST_F(PointerInMenus, ASecondClickOnTheSameCellWithinTheDoubleClickTimeIsTheSameClick) {
  Page afterDouble, afterLater, afterElsewhere;
  // Row 14 holds ENTER THE TUTORIAL in the main menu and KEYS AND MOUSE in the themes menu, so a
  // second click that counted would open a further menu. The later steps show what makes it count:
  // enough time, or a neighbouring cell such as column 31.
  host.then(point({clickAt(14, 30), clickAt(14, 30)}))
      .then([&](Machine& m) {
        afterDouble = m.screen();
        host.sleepUntil(host.now() + PointerDriver::kDoubleClick);
        clickAt(14, 30)(m.pointer);  // as long after: a click of its own
      })
      .then(lookThenPoint(afterLater, {}))
      .then(press({keys::kEscape}))
      .then(point({clickAt(14, 31)}))  // another cell at once: its own click too
      .then(look(afterElsewhere, repeat(keys::kEscape, 3)));
  EXPECT_EQ(run(), 0);
  EXPECT_TRUE(shows(afterDouble, 7, "-= The Tutorial Themes =-")) << rowText(afterDouble, 7);
  for (const Page* page : {&afterLater, &afterElsewhere}) {
    // The rows are joined because the check is about which menu is open, not about the row its
    // title stands on.
    std::string all;
    for (int row = 1; row <= 25; ++row) all += rowText(*page, row) + "\n";
    EXPECT_NE(all.find("-= Keys & Mouse =-"), std::string::npos) << all;
  }
}

// Had one of the clicks ended the program, the second step would not have run and `after` would
// still be a blank page, unequal to `before`.
TEST_F(PointerInMenus, InTheMainMenuNoClickEndsTheProgram) {
  Page before, after;
  host.then(lookThenPoint(before, {clickAt(12, 30, Button::right), clickAt(2, 70), clickAt(24, 5)}))
      .then(look(after, {keys::kEscape}));
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(after, before);
}

TEST_F(PointerInMenus, EventsThatCameTogetherAreAllTakenWithoutWaiting) {
  Page themes;
  host.then(point({clickAt(14, 30)})).then(look(themes, {keys::kEscape, keys::kEscape}));
  EXPECT_EQ(run(), 0);
  EXPECT_TRUE(shows(themes, 7, "-= The Tutorial Themes =-"));
  // Press and release came together and were both taken without another
  // wait for input.
  EXPECT_EQ(host.keyWaits().size(), 2u);
}

std::string numberedLines(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "line " + std::to_string(i) + "\r\n";
  return text;
}

class PointerInViewer : public Journey {
 protected:
  // Opens a readme of 40 lines (last line 39), does each step's actions
  // and keeps the screen after it; then Esc and Esc.
  std::vector<Page> view(const std::vector<std::vector<PointerAction>>& steps) {
    folder.write("readme.txt", numberedLines(40));
    std::vector<Page> seen(steps.size());
    host.then(press({keys::kReturn}));
    if (!steps.empty()) host.then(point(steps[0]));
    // The page is kept before the step's own actions, so step i records the result of step i - 1.
    // The result of the last step has no successor to record it and is kept by the closing look.
    for (std::size_t i = 1; i < steps.size(); ++i) host.then(lookThenPoint(seen[i - 1], steps[i]));
    host.then(look(seen.back(), repeat(keys::kEscape, 2)));
    // A failed expectation does not stop the helper: it still returns the pages, and the caller's
    // checks run too. A fatal ASSERT would not compile in a function that returns a value.
    EXPECT_EQ(run(), 0);
    return seen;
  }
  // The number is matched together with the text on both sides, so a top line of 1 cannot be
  // mistaken for 16 or 19.
  static std::string line(int top) { return "| Line:  " + std::to_string(top) + " / 39  |"; }
};

// One step gives 3. Ten more would give 33 but stop at 39 - 20 = 19; one back gives 16, and ten
// back would give -14 but stop at 0.
TEST_F(PointerInViewer, TheWheelScrollsThreeLinesAStepWithinTheLimitsOfUpAndDown) {
  const auto seen = view({{wheelAt(10, 10, 1)}, {wheelAt(10, 10, 10)}, {wheelAt(5, 70, -1)}, {wheelAt(10, 10, -10)}});
  EXPECT_TRUE(shows(seen[0], 24, line(3))) << rowText(seen[0], 24);
  EXPECT_EQ(rowText(seen[0], 1).substr(0, 7), "line 4 ");
  EXPECT_TRUE(shows(seen[1], 24, line(19))) << "Down stops at the last line minus 20";
  EXPECT_TRUE(shows(seen[2], 24, line(16)));
  EXPECT_TRUE(shows(seen[3], 24, line(0))) << "never above the top";
}

// Dragging up moves forward in the text. From row 20 to 15 the top goes from 0 to 5, from row 3 to
// 5 it goes back to 3, and the 22 rows of the last drag are cut off at 0.
TEST_F(PointerInViewer, DraggingTheTextMovesItALineForEachRow) {
  const auto seen = view({{dragDown(40, 20, 15)}, {dragDown(40, 3, 5)}, {dragDown(40, 1, 23)}});
  EXPECT_TRUE(shows(seen[0], 24, line(5))) << rowText(seen[0], 24);
  EXPECT_TRUE(shows(seen[1], 24, line(3)));
  EXPECT_TRUE(shows(seen[2], 24, line(0)));
}

// The second drag presses at once on the cell where the first let go, row 10. Were that press
// dropped as half of a double-click, the top would stay at 10 instead of going back four lines to
// 6.
TEST_F(PointerInViewer, ASwipeThatEndsWhereTheNextBeginsIsNoDoubleClick) {
  const auto seen = view({{dragDown(40, 20, 10)}, {dragDown(40, 10, 14)}});
  EXPECT_TRUE(shows(seen[0], 24, line(10))) << rowText(seen[0], 24);
  EXPECT_TRUE(shows(seen[1], 24, line(6))) << rowText(seen[1], 24);
}

// If the press on row 22 still counted as a drag, moving to row 5 for the tap would scroll 22 - 5
// = 17 lines. In the last step the cancel comes when the tap before it has already been released.
TEST_F(PointerInViewer, ATapAfterAPressWhoseReleaseWasLostDoesNotScroll) {
  const auto seen = view({{[](PointerDriver& p) {
                            p.moveTo(22, 40);
                            p.press(Button::left);
                          }},
                          {clickAt(5, 40)},
                          {[](PointerDriver& p) { p.cancel(Button::left); }, clickAt(12, 40)}});
  EXPECT_TRUE(shows(seen[1], 24, line(0))) << rowText(seen[1], 24);
  EXPECT_TRUE(shows(seen[2], 24, line(0))) << "a cancel chooses nothing either";
}

// The clicks on columns 11 and 22 lie directly on either side of the exit words. Both ways out
// must restore the menu page exactly, and the Return between them reopens the viewer for the
// second.
TEST_F(PointerInViewer, AClickOnEscExitOrTheRightButtonLeavesAnyOtherClickDoesNothing) {
  folder.write("readme.txt", numberedLines(40));
  Page menu, viewer, afterText, afterRight, afterExit;
  std::size_t framesBefore = 0;
  host.then(look(menu, {keys::kReturn}))
      .then(lookThenPoint(viewer, {clickAt(10, 10), clickAt(24, 11), clickAt(24, 22), clickAt(24, 30)}))
      .then([&](Machine& m) {
        afterText = m.screen();
        framesBefore = host.frames().size();
        clickAt(5, 5, Button::right)(m.pointer);
      })
      .then(look(afterRight, {keys::kReturn}))
      .then(point({clickAt(24, 12)}))
      .then(look(afterExit, {keys::kEscape}));
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(afterText, viewer) << "clicks on the text or the rest of the status line change nothing";
  EXPECT_EQ(afterRight, menu);
  EXPECT_EQ(afterExit, menu);
  EXPECT_GT(framesBefore, 0u);
}

TEST_F(PointerInViewer, TheExitTargetIsTheTenColumnsOfItsWordsAndNoMore) {
  folder.write("readme.txt", numberedLines(40));
  // Columns 12 to 21 of the status line hold "(ESC) Exit".
  const struct {
    int column;
    bool leaves;
  } kCases[] = {{11, false}, {12, true}, {21, true}, {22, false}};
  for (const auto& c : kCases) {
    // Each column gets its own host and, below, its own machine in place of the fixture's, so that
    // no step, screen or pointer state carries over from the case before.
    HeadlessHost fresh;
    Page viewer, after;
    fresh.then(look(viewer, {keys::kReturn}))
        .then(lookThenPoint(viewer, {clickAt(24, c.column)}))
        .then(look(after, {keys::kEscape, keys::kEscape}));
    Machine machine;
    runJourney(machine, fresh);
    // The help text is part of the viewer's status line, so its absence means the click left. If
    // it did, the first of the two Escs ends the program from the main menu; otherwise the first
    // closes the viewer and the second ends it.
    EXPECT_EQ(!shows(after, 24, "Use arrows,(ESC) Exit"), c.leaves) << "column " << c.column;
  }
}

using PointerAtErrorStop = Journey;

// There is one wait for each of the three steps. Had the early click been kept as the answer, the
// run would have ended before the second step and left `prompted` false.
TEST_F(PointerAtErrorStop, AClickIsTheKeyButNotOneBeforeThePrompt) {
  // No readme: README.TXT fails with "File not found".
  bool prompted = false;
  host.then(point({clickAt(8, 30), clickAt(3, 3)}))  // the second click comes before the prompt
      .then([&](Machine& m) {
        prompted = rowText(m.screen(), 12).starts_with("Hit any key to return to system");
        m.pointer.moveTo(5, 5);  // only a move: still waiting
      })
      .then(point({clickAt(5, 5)}));
  EXPECT_EQ(run(), 255);
  EXPECT_TRUE(prompted);
  EXPECT_EQ(host.keyWaits().size(), 3u);
}

// The five waits match the five steps: choosing README.TXT, the press, the check with its cancel,
// a new press and its release. Neither later press moves the pointer, so both halves of the final
// click fall on the same cell.
TEST_F(PointerAtErrorStop, APressAloneDoesNotEndThePromptItsReleaseDoes) {
  bool stillPrompting = false;
  host.then(point({clickAt(8, 30)}))
      .then(point({[](PointerDriver& p) {
        p.moveTo(5, 5);
        p.press(Button::left);
      }}))
      .then([&](Machine& m) {
        stillPrompting = rowText(m.screen(), 12).starts_with("Hit any key to return to system");
        m.pointer.cancel(Button::left);  // a cancelled press ends nothing either
      })
      .then(point({[](PointerDriver& p) { p.press(Button::left); }}))
      .then(point({[](PointerDriver& p) { p.release(Button::left); }}));
  EXPECT_EQ(run(), 255);
  EXPECT_TRUE(stillPrompting);
  EXPECT_EQ(host.keyWaits().size(), 5u) << "the prompt waited through the press and the cancel";
}

}  // namespace
}  // namespace tuvonel::testing
