// The font loader, the font menu and the colour theme menu.
#include <filesystem>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/session.h"
#include "font/load_font.h"
#include "journeys/journey_support.h"
#include "start_up/start_up.h"
#include "test_names.h"

namespace tuvonel::testing {
namespace {

// Blocks of the loading bar on row 14.
int blocksShown(const Page& page) {
  int blocks = 0;
  // Code 219 is the full block of code page 437, and adding the comparisons counts the matching
  // cells, from 0 to 10.
  for (int column = 33; column <= 42; ++column) blocks += page.at(14, column).code == 219;
  return blocks;
}

// How many glyphs of patternFont() have been programmed, in code order.
int glyphsProgrammed(const CharGenerator& glyphs) {
  // Glyph 0 of the pattern is all zero bytes and cannot be told from a blank one, so counting
  // starts at 1. Rows 0 and 15 must both match, which keeps a half-written glyph out.
  int code = 1;
  while (code < 256 && glyphs.row(code, 0) == code && glyphs.row(code, 15) == code) ++code;
  // With codes 1 to 25 in place the loop stops at 26, the count with glyph 0 included; when code 1
  // fails, nothing counts.
  return code == 1 ? 0 : code;
}

class FontLoader : public ::testing::Test {
 protected:
  // Loads `name` over a screen with some text on it, as the program would.
  void load(const std::string& name) {
    exitCode = runOnConsole(machine, host, [&] {
      setUpScreen();
      setPalette(8, 14);
      // The loading box crosses row 13 and overwrites part of this text, so comparing before with
      // after shows whether it comes back.
      locate(13, 1);
      printText(std::string(80, 'x'));
      before = machine.screen();
      palette = machine.palette;
      const TimePoint started = host.now();
      loadFont(name);
      loadTime = host.now() - started;
      after = machine.screen();
    });
  }
  ScratchFolder folder;
  Machine machine;
  HeadlessHost host;
  Page before, after;
  Palette palette;
  std::chrono::nanoseconds loadTime{};
  int exitCode = -1;
};

TEST_F(FontLoader, TheBarGrowsInThePassesTheSingleProductsGive) {
  folder.write("F.FNT", patternFont());
  host.setTimePerLook(std::chrono::microseconds(100));  // every retrace wait waits a frame
  load("F.FNT");
  std::vector<int> passes;
  int blocks = 0;
  for (const auto& frame : host.frames()) {
    // Only growth is recorded; frames with the same bar or none add nothing.
    if (blocksShown(frame.screen) > blocks) {
      blocks = blocksShown(frame.screen);
      passes.push_back(glyphsProgrammed(frame.glyphs));
    }
  }
  // Entry k is the first whole number above 25.6 times k: 26 after 25.6, and 129 rather than 128
  // for k = 5. The tenth block has no entry.
  EXPECT_EQ(passes, (std::vector<int>{26, 52, 77, 103, 129, 154, 180, 205, 231}));
  // The box was shown with an empty track first.
  ASSERT_FALSE(host.frames().empty());
  EXPECT_EQ(textAt(host.frames()[1].screen, 13, 30, 16), "\xBA LOADING FONT \xBA");
}

TEST_F(FontLoader, AWholeFontTakesUnderHalfASecondWithTheBarSeenGrowing) {
  folder.write("F.FNT", patternFont());
  host.setOversleep(std::chrono::microseconds(1500));  // a sleep never wakes on the dot
  load("F.FNT");
  EXPECT_LT(loadTime, std::chrono::milliseconds(500));
  EXPECT_GT(loadTime, std::chrono::milliseconds(100));  // slow enough to be seen
  std::vector<int> barStates;
  // A state is added at every change, so the empty track and a bar that disappears count too.
  for (const auto& frame : host.frames())
    if (barStates.empty() || blocksShown(frame.screen) != barStates.back())
      barStates.push_back(blocksShown(frame.screen));
  EXPECT_GE(barStates.size(), 8u);  // the bar grows over successive frames
}

// The flag present separates an empty file from a missing one, since both have no bytes.
struct FileCase {
  const char* name;
  std::string bytes;
  bool present;
};

class FontFiles : public FontLoader, public ::testing::WithParamInterface<FileCase> {};

TEST_P(FontFiles, EveryLoadPrintsTenBlocksRestoresTheScreenAndProgramsWhatTheFileHolds) {
  const FileCase& c = GetParam();
  if (c.present) folder.write("X.FNT", c.bytes);
  load("X.FNT");
  EXPECT_EQ(exitCode, 0) << c.name;
  // The tenth block went to column 42: the print position stands after it.
  EXPECT_EQ(machine.print.row, 14) << c.name;
  EXPECT_EQ(machine.print.column, 43) << c.name;
  EXPECT_EQ(after, before) << c.name;
  EXPECT_EQ(machine.palette, palette) << c.name;
  EXPECT_FALSE(machine.file.isOpen());
  // The font is 256 glyphs of 16 rows. Places past the end of the file must be 0: with 4095 bytes
  // only the last row of glyph 255 is blank, and of 5000 bytes the last 904 are not compared.
  // ASSERT stops at the first wrong byte.
  for (int p = 0; p < 4096; ++p) {
    const std::uint8_t expected =
        p < static_cast<int>(c.bytes.size()) ? static_cast<std::uint8_t>(c.bytes[static_cast<std::size_t>(p)]) : 0;
    ASSERT_EQ(machine.glyphs.rows[static_cast<std::size_t>(p)], expected) << c.name << " byte " << p;
  }
}

std::string bytesFrom(int count, int seed) {
  std::string s;
  // The values run from 1 to 251, never 0, so a byte from the file cannot pass for a blank one.
  // With seed 3 they begin 4, 35, 66 and repeat only after 251 bytes.
  for (int i = 0; i < count; ++i) s.push_back(static_cast<char>((i * 31 + seed) % 251 + 1));
  return s;
}

INSTANTIATE_TEST_SUITE_P(Lengths, FontFiles,
                         ::testing::Values(FileCase{"complete", bytesFrom(4096, 3), true},
                                           FileCase{"4095 bytes: row 15 of 255 blank", bytesFrom(4095, 5), true},
                                           FileCase{"longer than 4096", bytesFrom(5000, 7), true},
                                           FileCase{"short", bytesFrom(100, 9), true}, FileCase{"empty", "", true},
                                           FileCase{"missing", "", false}),
                         CaseNamed());

// Loading a name that is not there creates it, in the case given, and ends without an error.
TEST_F(FontLoader, AMissingFileIsLeftBehindEmptyWithExactlyItsName) {
  load("Kids-2.Fnt");
  EXPECT_EQ(exitCode, 0);
  EXPECT_TRUE(std::filesystem::is_regular_file(folder.path() / "Kids-2.Fnt"));
  EXPECT_EQ(std::filesystem::file_size(folder.path() / "Kids-2.Fnt"), 0u);
}

// The whole program runs here on its own host and machine; only the folder is the fixture's. The
// glyphs are copied when the program first waits for a key, and Esc then ends it.
TEST_F(FontLoader, StartUpLoadsBlockFnt) {
  folder.write("BLOCK.FNT", patternFont());
  HeadlessHost journeyHost;
  Machine journeyMachine;
  CharGenerator shown;
  journeyHost.then([&](Machine& m) {
    shown = m.glyphs;
    m.keyboard.push(keys::kEscape);
  });
  EXPECT_EQ(runJourney(journeyMachine, journeyHost), 0);
  EXPECT_EQ(glyphsProgrammed(shown), 256);
}

class ColourMenu : public Journey {
 protected:
  // Opens CHANGE COLORS, runs `keys` there and returns the palette then.
  std::array<std::uint8_t, 16> paletteAfter(std::vector<std::string> keys) {
    std::array<std::uint8_t, 16> registers{};
    // These steps are only queued and take effect inside run(). keys must close the colour menu,
    // because the one Esc after them has to end the program from the main menu.
    host.then(press({keys::kDown, keys::kReturn})).then(press(keys)).then([&](Machine& m) {
      registers = m.palette.registers;
      screenAfter = m.screen();
      m.keyboard.push(keys::kEscape);
    });
    EXPECT_EQ(run(), 0);
    return registers;
  }
  Page screenAfter;
};

// The moves start from ICE and leave out the Return; the four numbers are expected in registers 8,
// 13, 7 and 5.
struct ThemeCase {
  const char* name;
  std::vector<std::string> moves;
  int frameFg, hiliteFg, frameBg, hiliteBg;
};

class ColourThemes : public ColourMenu, public ::testing::WithParamInterface<ThemeCase> {};

TEST_P(ColourThemes, ReturnAppliesTheThemeToTheFourRoleAttributes) {
  const ThemeCase& t = GetParam();
  std::vector<std::string> keys = t.moves;
  keys.push_back(keys::kReturn);
  auto registers = paletteAfter(keys);
  // The register numbers are the halves of the two attribute bytes: kFrameAttr has 8 as foreground
  // and 7 as background, kHiliteAttr 13 and 5.
  EXPECT_EQ(registers[8], t.frameFg);
  EXPECT_EQ(registers[13], t.hiliteFg);
  EXPECT_EQ(registers[7], t.frameBg);
  EXPECT_EQ(registers[5], t.hiliteBg);
  EXPECT_EQ(registers[1], 1);  // the other registers keep their values
  // The menu closed at once: the main menu is back with CHANGE COLORS highlighted.
  EXPECT_EQ(attributeOf(screenAfter, 11, 20, 13), kHiliteAttr);
  EXPECT_NE(textAt(screenAfter, 13, 32, 3), "ICE");
}

INSTANTIATE_TEST_SUITE_P(Themes, ColourThemes,
                         ::testing::Values(ThemeCase{"ICE", {}, 15, 1, 3, 14},
                                           ThemeCase{"FIRE", {keys::kDown}, 14, 6, 4, 0},
                                           ThemeCase{"BLUE as at start", {keys::kDown, keys::kDown}, 14, 15, 1, 3},
                                           ThemeCase{"Up on ICE gives BLACK&WHITE", {keys::kUp}, 15, 0, 0, 15},
                                           ThemeCase{"and Down wraps to ICE", {keys::kUp, keys::kDown}, 15, 1, 3, 14}),
                         CaseNamed());

TEST_F(ColourMenu, FrameAndSelectionStartingOnIceEachTime) {
  Page first, second, mainMenu;
  // The first opening moves down twice and leaves with Esc; CHANGE COLORS keeps the highlight, so
  // a bare Return opens the menu again.
  host.then(press({keys::kDown}))
      .then(look(mainMenu, {keys::kReturn}))
      .then(look(first, {keys::kDown, keys::kDown, keys::kEscape}))
      .then(press({keys::kReturn}))
      .then(look(second, {keys::kEscape}))
      .then(look(mainMenu, {keys::kEscape}));
  EXPECT_EQ(run(), 0);
  const std::string top = "\xC9" + std::string(14, '\xCD') + "\xBB";
  EXPECT_EQ(textAt(first, 10, 30, 16), top);
  EXPECT_EQ(textAt(first, 11, 30, 16), "\xBA What color?  \xBA");
  EXPECT_EQ(textAt(first, 12, 30, 16), "\xBA" + std::string(14, '\xCD') + "\xBA");
  EXPECT_EQ(textAt(first, 16, 30, 16), "\xBA BLACK&WHITE  \xBA");
  EXPECT_EQ(textAt(first, 17, 30, 16), "\xC8" + std::string(14, '\xCD') + "\xBC");
  EXPECT_EQ(attributeOf(first, 13, 32, 3), kHiliteAttr);
  EXPECT_EQ(first, second);  // opened again: ICE highlighted again
}

TEST_F(ColourMenu, EscLeavesPaletteAndScreenAsBefore) {
  Page before, after;
  std::array<std::uint8_t, 16> paletteBefore{}, paletteAfterEsc{};
  // The page is kept with CHANGE COLORS already highlighted, as it is after Esc. Moving down first
  // shows that a highlight alone applies nothing.
  host.then(press({keys::kDown}))
      .then([&](Machine& m) {
        before = m.screen();
        paletteBefore = m.palette.registers;
        m.keyboard.push(keys::kReturn);
      })
      .then(press({keys::kDown, keys::kEscape}))
      .then([&](Machine& m) {
        after = m.screen();
        paletteAfterEsc = m.palette.registers;
        m.keyboard.push(keys::kEscape);
      });
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(after, before);
  EXPECT_EQ(paletteAfterEsc, paletteBefore);
}

class FontMenu : public Journey {};

TEST_F(FontMenu, EachItemLoadsItsExactFileNameAndReturnsToTheMainMenu) {
  const char* files[] = {"KIDS-2.FNT",  "BLOCK.FNT",    "ROMAN-1.FNT", "ANTIQUE.FNT",
                         "COURIOR.fnt", "COMPUTER.fnt", "ASCII.fnt"};
  // The vector has its full size from the start: each step holds a reference to an element, and
  // growing the vector would leave those references dangling.
  std::vector<Page> afterLoad(7);
  for (int item = 0; item < 7; ++item) {
    std::vector<std::string> keys = {keys::kReturn};
    // Puts one Down for each item to pass before the Return: item 2 gives Down, Down, Return. The
    // two Ups typed later bring the main menu back to its first item for the next round.
    keys.insert(keys.begin(), static_cast<std::size_t>(item), keys::kDown);
    host.then(press({keys::kDown, keys::kDown, keys::kReturn}))
        .then(press(keys))
        .then(look(afterLoad[static_cast<std::size_t>(item)], {keys::kUp, keys::kUp}));
  }
  host.then(press({keys::kEscape}));
  EXPECT_EQ(run(), 0);
  // Loading creates a missing file, so a file under this exact spelling shows which name was asked
  // for.
  for (const char* file : files) {
    if (std::string(file) == "BLOCK.FNT") continue;  // found as block.fnt: nothing created
    EXPECT_TRUE(std::filesystem::exists(folder.path() / file)) << file;
  }
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "BLOCK.FNT"));
  for (const Page& page : afterLoad) EXPECT_EQ(attributeOf(page, 12, 20, 11), kHiliteAttr);  // CHANGE FONT, menu gone
}

TEST_F(FontMenu, FrameAndEscOpensNoFile) {
  Page menu, back, mainMenu;
  host.then(press({keys::kDown, keys::kDown}))
      .then(look(mainMenu, {keys::kReturn}))
      .then(look(menu, {keys::kUp}))
      .then(press({keys::kEscape}))
      .then(look(back, {keys::kEscape}));
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(textAt(menu, 11, 30, 16), "\xBA  Select font \xBA");
  EXPECT_EQ(textAt(menu, 13, 32, 6), "KIDS-2");
  EXPECT_EQ(attributeOf(menu, 13, 32, 6), kHiliteAttr);
  EXPECT_EQ(textAt(menu, 19, 30, 16), "\xBA ASCII        \xBA");
  EXPECT_EQ(textAt(menu, 20, 30, 16), "\xC8" + std::string(14, '\xCD') + "\xBC");
  EXPECT_EQ(back, mainMenu);
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder.path())) ++entries;
  EXPECT_EQ(entries, 1u);  // only block.fnt
}

}  // namespace
}  // namespace tuvonel::testing
