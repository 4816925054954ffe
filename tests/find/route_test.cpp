// A place reached by the keys a user would press: the program, started as
// always, walks its own menus to the file and scrolls to the line; Esc then
// walks back through the same menus.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "backends/find/library_files.h"
#include "backends/find/library_search.h"
#include "backends/find/place.h"
#include "backends/find/viewer_lines.h"
#include "backends/headless/headless_host.h"
#include "console/console.h"
#include "console/machine/machine.h"
#include "journeys/journey_support.h"
#include "test_names.h"

namespace tuvonel::find {
namespace {

using tuvonel::testing::look;
using tuvonel::testing::press;
using tuvonel::testing::rowText;
using tuvonel::testing::textAt;

int lastLineOf(std::string_view fileName) {
  return static_cast<int>(viewerLines(*readLibraryFile(TUVONEL_BUILT_LIBRARY, fileName)).size()) - 1;
}

// The screen once `keys` were typed one at a time, each when the program
// waits for a key, then after `after` too.
struct Screens {
  Page reached, after;
};
Screens typeOneByOne(const std::vector<std::string>& keys, const std::vector<std::string>& after = {}) {
  Machine machine;
  machine.file.setFolder(TUVONEL_BUILT_LIBRARY);
  HeadlessHost host;
  Screens screens;
  for (const std::string& key : keys) host.then(press({key}));
  host.then(look(screens.reached));
  for (const std::string& key : after) host.then(press({key}));
  host.then(look(screens.after));
  try {
    runJourney(machine, host);
  } catch (const JourneyEnded&) {}
  return screens;
}

// A line below 0 counts from the end, -1 being the last line; a top below 0
// from the last line's index: -5 is lastLine - 5.
struct PlaceCase {
  const char* name;
  const char* file;
  long line;              // LONG_MIN: none given
  const char* shownFile;  // as the status line shows it
  int top;
};

class Places : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(Places, OpenInTheViewerWithTheLineAtTheTop) {
  const PlaceCase& c = GetParam();
  const int lastLine = lastLineOf(c.shownFile);
  std::string place = c.file;
  if (c.line != LONG_MIN) place += ":" + std::to_string(c.line >= 0 ? c.line : lastLine + 1 + c.line);
  const PlaceLookup found = lookUpPlace(place);
  ASSERT_TRUE(found.place) << found.error;
  const int top = c.top >= 0 ? c.top : lastLine + c.top;
  const Page screen = typeOneByOne(routeKeys(*found.place, lastLine)).reached;
  const std::string status = rowText(screen, 24);
  EXPECT_NE(
      status.find("| Line:  " + std::to_string(top) + " / " + std::to_string(lastLine) + "  | File: " + c.shownFile),
      std::string::npos)
      << status;
  const std::vector<std::string> lines = viewerLines(*readLibraryFile(TUVONEL_BUILT_LIBRARY, c.shownFile));
  EXPECT_EQ(textAt(screen, 1, 1, 20), (lines[static_cast<std::size_t>(top) + 1] + std::string(80, ' ')).substr(0, 20));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Library, Places,
    ::testing::Values(
        PlaceCase{"a tutorial line", "MOUSE.TXT", 120, "MOUSE.TXT", 120},
        PlaceCase{"no line is the start", "mouse.txt", LONG_MIN, "MOUSE.TXT", 0},
        PlaceCase{"the readme from the main menu", "README.TXT", 33, "readme.txt", 33},
        PlaceCase{"the menu's short name", "OPTIMIZ5.TXT", 7, "OPTIMI~1.TXT", 7},
        PlaceCase{"the last example of its menu", "fire.bas", 3, "FIRE.BAS", 3},
        PlaceCase{"past Down's end, by a last PgDn", "SCROLL.TXT", -6, "SCROLL.TXT", -5},
        PlaceCase{"the last line stops a line short", "SCROLL.TXT", -1, "SCROLL.TXT", -1},
        PlaceCase{"past the end goes as far as PgDn", "DEBUG.TXT", 99999999999, "debug.txt", -1}),
    [](const auto& info) { return tuvonel::testing::caseName(info.param.name, info.index); });
// clang-format on

TEST(PlaceNames, NegativeOrNonNumericLinesAndUnknownFilesAreRefusedNamingThem) {
  struct Refusal {
    const char* text;
    const char* error;
  };
  for (const Refusal& r : {Refusal{"MOUSE.TXT:-3", "the line in 'MOUSE.TXT:-3' is not a number of 0 or more"},
                           Refusal{"MOUSE.TXT:12a", "the line in 'MOUSE.TXT:12a' is not a number of 0 or more"},
                           Refusal{"MOUSE.TXT:", "the line in 'MOUSE.TXT:' is not a number of 0 or more"},
                           Refusal{"MOUSE.TX:5", "no file 'MOUSE.TX' in the library's menus; nearest: MOUSE.TXT"},
                           Refusal{"block.fnt", "no file 'block.fnt' in the library's menus; nearest: "},
                           Refusal{"\x1b]0;x\a", "no file $'\\033]0;x\\007' in the library's menus; nearest: "}}) {
    const PlaceLookup found = lookUpPlace(r.text);
    EXPECT_FALSE(found.place) << r.text;
    EXPECT_EQ(found.error.rfind(r.error, 0), 0u) << found.error;
  }
}

// The viewer's own rules decide where each key leaves it; every line a top
// can hold is reached, from any top, by Up, Down, PgUp and PgDn alone.
TEST(ScrollKeys, ReachEveryTopTheViewerAllowsFromAnyTop) {
  for (const int lastLine : {0, 5, 21, 24, 39, 40, 57, 800}) {
    for (int from = 0; from <= highestTop(lastLine); from += 7) {
      for (int to = 0; to <= lastLine + 3; ++to) {
        int top = from;
        for (const std::string& key : scrollKeys(from, to, lastLine)) {
          if (key == keys::kUp && top >= 1) top -= 1;
          if (key == keys::kDown && top <= lastLine - 21) top += 1;
          if (key == keys::kPageUp && top >= 1) top = std::max(0, top - 20);
          if (key == keys::kPageDown && top <= lastLine - 21) top += 20;
        }
        const int reachable = std::min(to, highestTop(lastLine));
        const int expected =
            reachable < 20 && reachable > std::max(0, lastLine - 20) ? std::max(0, lastLine - 20) : reachable;
        EXPECT_EQ(top, expected) << "lastLine " << lastLine << " from " << from << " to " << to;
      }
    }
  }
}

// Esc walks back through the menus the route came by: the topic menu with
// the file highlighted, exactly as the same keys pressed by hand leave it.
TEST(RouteBack, EscReturnsToTheTopicMenuWithTheFileHighlighted) {
  const PlaceLookup found = lookUpPlace("MOUSE.TXT:120");
  const std::vector<std::string> route = routeKeys(*found.place, lastLineOf("MOUSE.TXT"));
  const Screens routed = typeOneByOne(route, {keys::kEscape});
  // By hand: ENTER THE TUTORIAL (Up wraps to it), KEYS & MOUSE, MOUSE.TXT.
  const Screens byHand = typeOneByOne(
      {keys::kUp, keys::kReturn, keys::kDown, keys::kDown, keys::kReturn, keys::kUp, keys::kReturn, keys::kPageDown,
       keys::kPageDown, keys::kPageDown, keys::kPageDown, keys::kPageDown, keys::kPageDown},
      {keys::kEscape});
  EXPECT_EQ(routed.reached.cells, byHand.reached.cells);
  EXPECT_EQ(routed.after.cells, byHand.after.cells);
  EXPECT_NE(rowText(routed.after, 8).find("-= Keys & Mouse =-"), std::string::npos) << rowText(routed.after, 8);
  EXPECT_EQ(textAt(routed.after, 12, 25, 9), "MOUSE.TXT");
  EXPECT_EQ(tuvonel::testing::attributeOf(routed.after, 12, 25, 9), tuvonel::testing::kHiliteAttr);
}

}  // namespace
}  // namespace tuvonel::find
