// Start-up, the start screen, the main menu loop and the two ways out.
#include "journeys/journey_support.h"

#include "console/console.h"
#include "console/session.h"
#include "shared/error_stop.h"
#include "start_up/start_up.h"
#include "test_names.h"

namespace tuvonel::testing {
namespace {

using StartAndMainMenu = Journey;

TEST_F(StartAndMainMenu, StartScreenAndMenuAreDrawnThenEscEnds) {
  Page shown;
  std::array<std::uint8_t, 16> paletteShown{};
  host.then([&](Machine& m) {
    shown = m.screen();
    paletteShown = m.palette.registers;
    m.keyboard.push(keys::kEscape);
  });
  EXPECT_EQ(run(), 0);

  EXPECT_EQ(rowText(shown, 24), "   Use the arrow keys to move up and down. [RETURN] to select. [ESC] key to exit");
  EXPECT_EQ(attributeOf(shown, 24, 1, 80), 8);
  EXPECT_EQ(textAt(shown, 2, 10, 33), "  The Tuvonel                    ");
  EXPECT_EQ(attributeOf(shown, 2, 10, 33), kFrameAttr);
  EXPECT_EQ(attributeOf(shown, 4, 10, 55), kHiliteAttr);
  EXPECT_EQ(textAt(shown, 5, 18, 38), "\xC9" + std::string(36, '\xCD') + "\xBB");
  EXPECT_EQ(textAt(shown, 6, 18, 38), "\xBA        -= The main menu =-         \xBA");
  EXPECT_EQ(textAt(shown, 18, 18, 38), "\xC8" + std::string(36, '\xCD') + "\xBC");
  EXPECT_EQ(textAt(shown, 8, 20, 10), "README.TXT");
  EXPECT_EQ(attributeOf(shown, 8, 20, 10), kHiliteAttr);
  EXPECT_EQ(attributeOf(shown, 11, 20, 13), kFrameAttr);
  // Nothing else was drawn: the rest stays blank in light grey on black.
  EXPECT_EQ(rowText(shown, 1), std::string(80, ' '));
  EXPECT_EQ(attributeOf(shown, 20, 1, 80), 7);
  // The start palette is the theme BLUE.
  EXPECT_EQ(paletteShown[8], 14);
  EXPECT_EQ(paletteShown[5], 3);
  EXPECT_EQ(machine.videoMode, kTextModeColour);
}

}  // namespace
}  // namespace tuvonel::testing

namespace tuvonel::testing {
namespace {

using MainMenuLoop = Journey;

// The row the highlight stands on: the one row of the item rows drawn in
// highlight colours at column 20.
int highlightedRow(const Page& page) {
  int found = 0;
  for (int row : {8, 11, 12, 14})
    if (page.at(row, 20).attribute == kHiliteAttr) found = found ? -1 : row;
  return found;
}

TEST_F(MainMenuLoop, UpAndDownWrapAroundAndOtherKeysOnlyRedraw) {
  struct Move {
    std::vector<std::string> keys;
    int row;  // highlighted after the keys
  };
  const Move moves[] = {
      {{keys::kDown}, 11},
      {{keys::kDown}, 12},  // CHANGE FONT, the row directly below
      {{keys::kDown}, 14},
      {{keys::kDown}, 8},  // wraps to README.TXT
      {{keys::kUp}, 14},   // and back
      {{"H", "P", "7", keys::extended(59), keys::kPageDown, "\x03"}, 14},
  };
  std::vector<Page> seen(std::size(moves) + 1);
  host.then(look(seen[0], moves[0].keys));
  for (std::size_t i = 1; i < std::size(moves); ++i) host.then(look(seen[i], moves[i].keys));
  host.then(look(seen.back(), {keys::kEscape}));
  EXPECT_EQ(run(), 0);

  EXPECT_EQ(highlightedRow(seen[0]), 8);
  for (std::size_t i = 0; i < std::size(moves); ++i)
    EXPECT_EQ(highlightedRow(seen[i + 1]), moves[i].row) << "move " << i;
  EXPECT_EQ(seen[5], seen[6]);  // the other keys redraw identically
  // The highlight label lies on the name in place.
  EXPECT_EQ(textAt(seen[4], 14, 20, 18), "ENTER THE TUTORIAL");
  EXPECT_EQ(attributeOf(seen[4], 14, 19, 1), kFrameAttr);
  EXPECT_EQ(attributeOf(seen[4], 14, 38, 1), kFrameAttr);
}

TEST_F(MainMenuLoop, ThePictureOnlyEverChangesWhereTheMenuDraws) {
  Page before, after;
  host.then(look(before, {keys::kDown, keys::kUp})).then(look(after, {keys::kEscape}));
  run();
  EXPECT_EQ(before, after);
  // The title stays on row 2: the help line on row 24 did not scroll it.
  EXPECT_EQ(textAt(after, 2, 12, 11), "The Tuvonel");
}

using ErrorStop = Journey;

TEST_F(ErrorStop, InteractiveShowsTheLineAndWaitsForAKeyTypedAfterThePrompt) {
  Page prompt;
  bool asked = false;
  host.then(press({keys::kReturn, "x", "y"}))  // keys typed ahead are discarded
      .then([&](Machine& m) {
        asked = true;
        prompt = m.screen();
        m.keyboard.push("k");
      });
  EXPECT_EQ(run(), 255);
  ASSERT_TRUE(asked);
  // The highlight's line end left the print position on row 9; the failure
  // line's own line end moved it to row 10, where the line was written over
  // the frame, keeping its colours.
  const std::string line = rowText(prompt, 10);
  EXPECT_EQ(line.substr(0, 50), "File not found in module LIB      at address 1F4A:");
  EXPECT_EQ(attributeOf(prompt, 10, 18, 1), kFrameAttr);
  EXPECT_EQ(textAt(prompt, 12, 1, 31), "Hit any key to return to system");
  // The prompt waits purely: nothing wakes it before the key.
  ASSERT_FALSE(host.keyWaits().empty());
  EXPECT_FALSE(host.keyWaits().back().has_value());
  EXPECT_EQ(host.standardOutput(), "");
  EXPECT_EQ(host.failureLine(), line.substr(0, 54)) << "kept for the display to repeat";
  // After the key the display is restored: blank, default palette.
  EXPECT_EQ(machine.screen(), Page{});
  EXPECT_EQ(machine.palette.registers, Palette::kDefaults);
}

TEST_F(ErrorStop, RedirectedWritesTheLineToStandardOutputAndEndsAtOnce) {
  host.setInteractive(false);
  host.then(press({keys::kReturn}));  // no further step: a wait would end the journey
  EXPECT_EQ(run(), 255);
  const std::string& out = host.standardOutput();
  ASSERT_EQ(out.size(), 2 + 54 + 2u) << out;
  EXPECT_EQ(out.substr(0, 47), "\r\nFile not found in module LIB      at address ");
  EXPECT_EQ(out.substr(out.size() - 2), "\r\n");
  EXPECT_EQ(out[51], ':');
  EXPECT_EQ(out.find("Hit any key"), std::string::npos);
  EXPECT_EQ(host.failureLine(), out.substr(2, 54));
}

TEST_F(ErrorStop, EachCallingPlaceHasItsOwnAddressInOneSegment) {
  const std::string a = stepAddress(Step::current());
  const std::string b = stepAddress(Step::current());
  EXPECT_EQ(a.substr(0, 5), b.substr(0, 5));
  EXPECT_NE(a.substr(5), b.substr(5));
  EXPECT_EQ(a.size(), 9u);
}

}  // namespace
}  // namespace tuvonel::testing

namespace tuvonel::testing {
namespace {

// Each edition's start screen points only to help that edition has: the
// browser has no manual page and no command line.
struct EditionCase {
  const char* name;
  Edition edition;
  std::vector<const char*> names;  // help it points to
  std::vector<const char*> never;  // help that is not there
};

void PrintTo(const EditionCase& c, std::ostream* out) { *out << c.name; }

class StartScreenHelp : public Journey, public ::testing::WithParamInterface<EditionCase> {};

TEST_P(StartScreenHelp, NamesOnlyTheHelpOfItsEdition) {
  const EditionCase& c = GetParam();
  Page shown;
  host.then([&](Machine& m) {
    shown = m.screen();
    m.keyboard.push(keys::kEscape);
  });
  EXPECT_EQ(runOnConsole(machine, host, [&] { startUp(c.edition); }), 0);

  const std::string line = textAt(shown, 4, 10, 55);
  EXPECT_EQ(line, (std::string(moreToReadLine(c.edition)) + std::string(55, ' ')).substr(0, 55));
  EXPECT_LE(moreToReadLine(c.edition).size(), 55u) << "the line is cut at 55 columns";
  for (const char* help : c.names) EXPECT_NE(line.find(help), std::string::npos) << help << " in: " << line;
  for (const char* help : c.never) EXPECT_EQ(line.find(help), std::string::npos) << help << " in: " << line;
}

INSTANTIATE_TEST_SUITE_P(
    Editions, StartScreenHelp,
    ::testing::Values(EditionCase{"the terminal", Edition::terminal, {"man tuvonel", "tuvonel --help"}, {"README.md"}},
                      EditionCase{"the window", Edition::window, {"man tuvonel-window"}, {"README.md"}},
                      EditionCase{"the page", Edition::web, {"README.TXT"}, {"man ", "--help", "README.md"}}),
    [](const auto& info) { return caseName(info.param.name, info.index); });

}  // namespace
}  // namespace tuvonel::testing
