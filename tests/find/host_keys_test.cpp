// The host's find keys on the scripted console: Ctrl+F, words, Return,
// Return reaches the hit with its words marked until the next key; Ctrl+G
// the next hit in the file; with the box open no key reaches the program,
// and the screen under it comes back exactly; every key the program knows
// does what it did without the host's keys.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "backends/find/host_find.h"
#include "backends/find/library_files.h"
#include "backends/find/library_search.h"
#include "backends/find/place.h"
#include "backends/find/screen_look.h"
#include "backends/frame/overlay.h"
#include "backends/headless/headless_host.h"
#include "console/console.h"
#include "console/machine/machine.h"
#include "journeys/journey_support.h"
#include "test_names.h"

namespace tuvonel::find {
namespace {

using tuvonel::testing::kFrameAttr;
using tuvonel::testing::kHiliteAttr;
using tuvonel::testing::rowText;

// The scripted console with the host's find keys in front of the program,
// as every display has them.
class FindingHost : public HeadlessHost {
 public:
  FindingHost() { find.setLibrary(TUVONEL_BUILT_LIBRARY); }
  // Presents the screen as a display's frame shows it: the host's layers
  // drawn over the machine's page, bottom first.
  void present(const Machine& machine) override {
    find.overlayOn(*this);
    shown_.pages[0] = machine.pages[0];
    for (const frame::OverlayCells& cells : layers_) frame::drawOver(shown_.pages[0], cells);
    shown_.palette = machine.palette;
    shown_.glyphs = machine.glyphs;
    shown_.bells = machine.bells;
    HeadlessHost::present(shown_);
  }
  void setOverlay(frame::OverlayLayer layer, frame::OverlayCells cells) {
    layers_[static_cast<std::size_t>(layer)] = std::move(cells);
  }
  void collectKeys(Machine& machine, std::optional<TimePoint> deadline) override {
    find.feed(machine, !deadline);
    if (find.needsPresent()) present(machine);
    if (!machine.keyboard.empty()) return;
    if (find.routing()) {  // the script, like a user, waits for the host to get there
      if (deadline) sleepUntil(*deadline);
      return;
    }
    HeadlessHost::collectKeys(machine, deadline);
    if (find.needsPresent()) present(machine);
  }
  // A step typing `keys` as a display does: through the host's keys first.
  FindingHost& typed(std::vector<std::string> keys) {
    then([this, keys](Machine& machine) {
      for (const std::string& key : keys)
        if (find.passKey(key, machine)) machine.keyboard.push(key);
    });
    return *this;
  }
  FindingHost& typedText(std::string_view text) {
    std::vector<std::string> keys;
    for (const char c : text) keys.emplace_back(1, c);
    return typed(keys);
  }
  HostFind find;

 private:
  std::array<frame::OverlayCells, frame::kOverlayLayers> layers_;
  Machine shown_;
};

struct Ran {
  int exitCode = -1;
  std::vector<HeadlessHost::Frame> frames;
  Page program;  // the machine's own page 0 at the end
};

template <typename Host>
Ran runOn(Host& host) {
  Machine machine;
  machine.file.setFolder(TUVONEL_BUILT_LIBRARY);
  Ran run;
  try {
    run.exitCode = runJourney(machine, host);
  } catch (const JourneyEnded&) {}
  run.frames = host.frames();
  run.program = machine.screen();
  return run;
}

// The step that runs when the program next waits: nothing typed.
HeadlessHost::ScriptStep idle() {
  return [](Machine&) {};
}

int attributeAt(const Page& page, int row, int column) { return page.at(row, column).attribute; }

TEST(FindBox, WordsReturnAndReturnReachTheFirstHitWithItsWordsMarkedUntilTheNextKey) {
  const std::optional<Query> query = queryOf("int 33h");
  const Hit first = searchLibrary(TUVONEL_BUILT_LIBRARY, *query).front();
  FindingHost host;
  host.typed({kFindKey}).typedText("int 33h").typed({keys::kReturn}).typed({keys::kReturn});
  Page reached;
  host.then(tuvonel::testing::look(reached));
  // An unused key: the viewer ignores it, the marks go.
  host.typed({"x"}).then(idle());
  const Ran run = runOn(host);
  // The program's own screen: the hit's file at its line, no mark in it.
  const std::string status = rowText(run.program, 24);
  EXPECT_NE(status.find("Line:  " + std::to_string(first.line) + " /"), std::string::npos) << status;
  EXPECT_NE(status.find("File: " + std::string(libraryFiles()[first.file].fileName)), std::string::npos) << status;
  const std::size_t at = rowText(run.program, 1).find("INT 33h");
  ASSERT_NE(at, std::string::npos) << rowText(run.program, 1);
  const int column = static_cast<int>(at) + 1;
  EXPECT_EQ(attributeAt(run.program, 1, column), kFrameAttr);
  // What was shown once there: the words marked in the highlight, the space between not.
  bool marked = false;
  for (const HeadlessHost::Frame& frame : run.frames)
    marked = marked || (frame.screen.at(1, column).attribute == kHiliteAttr &&
                        frame.screen.at(1, column + 4).attribute == kHiliteAttr &&
                        frame.screen.at(1, column + 3).attribute == kFrameAttr && frame.screen.at(1, 1).code != 0 &&
                        rowText(frame.screen, 24) == status);
  EXPECT_TRUE(marked);
  // After the next key the screen is the program's again.
  EXPECT_EQ(run.frames.back().screen, run.program);
}

TEST(FindBox, KeepsEveryKeyFromTheProgramAndGivesTheScreenBackExactly) {
  FindingHost host;
  Page before;
  host.then(tuvonel::testing::look(before));
  host.typed({kFindKey}).typed({keys::kDown, keys::kPageDown, keys::kUp, keys::kReturn});  // Return: no words yet
  host.typedText("mouse").typed({keys::kReturn}).typed({keys::kDown, keys::kPageDown, "\b", "z", keys::kEscape});
  Page closed;
  host.then(tuvonel::testing::look(closed));
  const Ran run = runOn(host);
  // The box was shown over the bottom rows, in the frame's colours.
  bool boxShown = false, listShown = false;
  for (const HeadlessHost::Frame& frame : run.frames) {
    boxShown = boxShown || rowText(frame.screen, 22).find("Find in the library") != std::string::npos;
    listShown = listShown || rowText(frame.screen, 8).find("lines hold \"mouse\"") != std::string::npos;
  }
  EXPECT_TRUE(boxShown);
  EXPECT_TRUE(listShown);
  // Nothing reached the program: its screen is as before, highlight on README.TXT.
  EXPECT_EQ(closed, before);
  EXPECT_EQ(run.program, before);
  EXPECT_EQ(run.frames.back().screen, before);
}

TEST(FindBox, CtrlGGoesToTheNextHitInThisFile) {
  const std::optional<Query> query = queryOf("mouse driver");
  std::vector<Hit> inMouse;
  for (const Hit& hit : searchLibrary(TUVONEL_BUILT_LIBRARY, *query))
    if (libraryFiles()[hit.file].fileName == "MOUSE.TXT") inMouse.push_back(hit);
  ASSERT_GE(inMouse.size(), 2u);
  std::sort(inMouse.begin(), inMouse.end(), [](const Hit& a, const Hit& b) { return a.line < b.line; });
  FindingHost host;
  // Down to the list's first MOUSE.TXT hit: phrase hits come first, so pick by walking.
  host.typed({kFindKey}).typedText("mouse driver").typed({keys::kReturn, keys::kEscape});
  // Open MOUSE.TXT by hand at its start, then Ctrl+G twice.
  host.typed({keys::kUp, keys::kReturn, keys::kDown, keys::kDown, keys::kReturn, keys::kUp, keys::kReturn});
  host.typed({kNextHitKey});
  Page first, second;
  host.then(tuvonel::testing::look(first));
  host.typed({kNextHitKey});
  host.then(tuvonel::testing::look(second));
  runOn(host);
  EXPECT_NE(rowText(first, 24).find("Line:  " + std::to_string(inMouse[0].line) + " /"), std::string::npos)
      << rowText(first, 24);
  EXPECT_NE(rowText(second, 24).find("Line:  " + std::to_string(inMouse[1].line) + " /"), std::string::npos)
      << rowText(second, 24);
}

struct StartCase {
  const char* name;
  std::vector<std::string> keys;  // by hand, to where the find box is opened
};

class FromAnywhere : public ::testing::TestWithParam<StartCase> {};

// Wherever the reader is, the host walks back through the menus the
// program shows and on to the hit, never out of the program.
TEST_P(FromAnywhere, TheChosenHitIsReachedThroughTheMenus) {
  FindingHost host;
  host.typed(GetParam().keys)
      .typed({kFindKey})
      .typedText("sprite flicker")
      .typed({keys::kReturn})
      .typed({keys::kReturn});
  Page reached;
  host.then(tuvonel::testing::look(reached));
  const Ran run = runOn(host);
  const Hit first = searchLibrary(TUVONEL_BUILT_LIBRARY, *queryOf("sprite flicker")).front();
  EXPECT_EQ(run.exitCode, -1) << "the program ended";
  EXPECT_NE(rowText(reached, 24).find("Line:  " + std::to_string(first.line) + " /"), std::string::npos)
      << rowText(reached, 24);
  EXPECT_NE(rowText(reached, 24).find(std::string(libraryFiles()[first.file].fileName)), std::string::npos)
      << rowText(reached, 24);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Starts, FromAnywhere,
    ::testing::Values(
        StartCase{"the main menu", {}},
        StartCase{"another item highlighted", {keys::kDown, keys::kDown}},
        StartCase{"the colour menu", {keys::kDown, keys::kReturn, keys::kDown}},
        StartCase{"the font menu", {keys::kDown, keys::kDown, keys::kReturn}},
        StartCase{"the readme scrolled", {keys::kReturn, keys::kPageDown, keys::kDown}},
        StartCase{"the themes menu", {keys::kUp, keys::kReturn, keys::kDown, keys::kDown, keys::kDown}},
        StartCase{"another topic menu", {keys::kUp, keys::kReturn, keys::kUp, keys::kReturn, keys::kDown}},
        StartCase{"another file of its menu", {keys::kUp, keys::kReturn, keys::kDown, keys::kReturn, keys::kReturn,
                                               keys::kPageDown}}),
    [](const auto& info) { return tuvonel::testing::caseName(info.param.name, info.index); });
// clang-format on

// A place asked for with a theme and a font: CHANGE COLORS and CHANGE FONT
// first, as a user would choose them, then the file.
TEST(FindRoute, ChoosesTheThemeAndTheFontThroughTheirMenusThenGoesToThePlace) {
  FindingHost host;
  host.then([&host](Machine&) {
    std::string unknown;
    host.find.goTo(*lookUpPlace("MOUSE.TXT:120").place, lookOfParts({"FIRE", "roman-1"}, unknown));
  });
  Page reached;
  Machine* seen = nullptr;
  host.then([&](Machine& machine) {
    reached = machine.screen();
    seen = &machine;
  });
  Machine machine;
  machine.file.setFolder(TUVONEL_BUILT_LIBRARY);
  Look look;
  try {
    runJourney(machine, host);
  } catch (const JourneyEnded&) {}
  ASSERT_EQ(seen, &machine);
  look = host.find.shownLook(machine);
  EXPECT_EQ(look.theme, *themeNamed("FIRE"));
  EXPECT_EQ(look.font, *fontNamed("ROMAN-1"));
  EXPECT_NE(rowText(reached, 24).find("Line:  120 / 510  | File: MOUSE.TXT"), std::string::npos)
      << rowText(reached, 24);
  EXPECT_EQ(addressText("MOUSE.TXT:120", look), "MOUSE.TXT:120;FIRE;ROMAN-1");
  EXPECT_EQ(addressText("MOUSE.TXT:120", startLook()), "MOUSE.TXT:120");
}

struct KeysCase {
  const char* name;
  std::vector<std::string> keys;  // one at each wait
};

class ProgramKeys : public ::testing::TestWithParam<KeysCase> {};

// The same keys on the scripted console with and without the host's find
// keys in front: every frame the same, and the same end.
TEST_P(ProgramKeys, DoWhatTheyDidWithoutTheHostsKeys) {
  HeadlessHost plain;
  FindingHost finding;
  for (const std::string& key : GetParam().keys) {
    plain.type({key});
    finding.typed({key});
  }
  const Ran without = runOn(plain);
  const Ran with = runOn(finding);
  EXPECT_EQ(with.exitCode, without.exitCode);
  ASSERT_EQ(with.frames.size(), without.frames.size());
  for (std::size_t i = 0; i < with.frames.size(); ++i) EXPECT_EQ(with.frames[i].screen, without.frames[i].screen) << i;
}

const std::string kF1 = std::string(1, '\0') + ";", kRight = std::string(1, '\0') + "M", kCtrlA = "\x01";
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    EveryKeyOfTheProgram, ProgramKeys,
    ::testing::Values(
        KeysCase{"main menu moves and wraps", {keys::kUp, keys::kDown, keys::kDown, keys::kDown, keys::kDown, keys::kDown}},
        KeysCase{"unused keys redraw", {"a", kF1, kRight, kCtrlA, " ", "\t"}},
        KeysCase{"viewer scrolls and leaves",
                 {keys::kReturn, keys::kDown, keys::kPageDown, keys::kPageDown, keys::kUp, keys::kPageUp, "q",
                  keys::kEscape}},
        KeysCase{"tutorial tree down and back",
                 {keys::kUp, keys::kReturn, keys::kDown, keys::kReturn, keys::kDown, keys::kReturn, keys::kPageDown,
                  keys::kEscape, keys::kEscape, keys::kEscape}},
        KeysCase{"colours", {keys::kDown, keys::kReturn, keys::kDown, keys::kReturn}},
        KeysCase{"fonts", {keys::kDown, keys::kDown, keys::kReturn, keys::kDown, keys::kReturn}},
        KeysCase{"esc ends the program", {keys::kEscape}}),
    [](const auto& info) { return tuvonel::testing::caseName(info.param.name, info.index); });
// clang-format on

}  // namespace
}  // namespace tuvonel::find
