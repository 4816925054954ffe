// The text viewer, reached through the main menu's README.TXT item.
#include <sys/resource.h>

#include <fstream>
#include <string>
#include <vector>

#include "console/console.h"
#include "journeys/journey_support.h"
#include "test_names.h"

namespace tuvonel::testing {
namespace {

// Numbers from 0, like the viewer's stored lines, so the text on a row tells which element it came
// from.
std::string numberedLines(int count, const std::string& end = "\r\n") {
  std::string text;
  for (int i = 0; i < count; ++i) text += "line " + std::to_string(i) + end;
  return text;
}

// What a row shows when its element was never filled: 80 cells of code 0. Lines that were read are
// padded with spaces, so the two cases cannot be confused.
const std::string kNeverRead(80, '\0');

std::string padTo80(std::string text) {
  text.resize(80, ' ');
  return text;
}

class Viewer : public Journey {
 protected:
  // Opens readme.txt holding `bytes`, takes a look after each key of
  // `walk`, then leaves the viewer and the program.
  std::vector<Page> view(const std::string& bytes, const std::vector<std::string>& walk) {
    folder.write("readme.txt", bytes);
    // seen[0]: the menu; seen[1]: the viewer at entry; seen[i + 2]: after
    // walk[i]; the last one: the menu again after Esc.
    std::vector<Page> seen(walk.size() + 3);
    // With Esc added, each key has a page recorded just before it goes in. seen[i + 1] is
    // therefore the result of the key before keysThen[i], and a walk of 4 keys fills 7 pages.
    std::vector<std::string> keysThen = walk;
    keysThen.push_back(keys::kEscape);
    host.then(look(seen[0], {keys::kReturn}));
    for (std::size_t i = 0; i < keysThen.size(); ++i) host.then(look(seen[i + 1], {keysThen[i]}));
    host.then(look(seen.back(), {keys::kEscape}));
    EXPECT_EQ(run(), 0);
    return seen;
  }
};

// lastLine is the index of the last stored line, not a count: a file of 30 lines shows 29. The
// result is a full row, so the tests also check the blanks after the name.
std::string statusLine(int top, int lastLine, const std::string& time = "12:00:00",
                       const std::string& name = "readme.txt") {
  return padTo80("Use arrows,(ESC) Exit | Time: " + time + " | Line:  " + std::to_string(top) + " / " +
                 std::to_string(lastLine) + "  | File: " + name);
}

TEST_F(Viewer, ShowsLinesFromTheSecondOnWithTheStatusLineAndRestoresOnEsc) {
  auto seen = view(numberedLines(30), {});
  const Page& menu = seen[0];
  const Page& shown = seen[1];
  for (int row = 1; row <= 23; ++row) {
    EXPECT_EQ(rowText(shown, row), padTo80("line " + std::to_string(row))) << row;  // line 0 is never shown
    EXPECT_EQ(attributeOf(shown, row, 1, 80), kFrameAttr);
  }
  EXPECT_EQ(rowText(shown, 24), statusLine(0, 29));
  EXPECT_EQ(attributeOf(shown, 24, 1, 80), kHiliteAttr);
  EXPECT_EQ(rowText(shown, 25), rowText(menu, 25));  // row 25 is never drawn
  EXPECT_EQ(seen.back(), menu);                      // Esc gives back the menu, cell for cell
}

// tops needs one entry for each key, as the test reads both with the same index.
struct WalkCase {
  const char* name;
  int lines;
  std::vector<std::string> keys;
  std::vector<int> tops;  // the "Line:" value after each key
};

class ViewerScrolling : public Viewer, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(ViewerScrolling, KeysMoveTheTopLineByTheirRules) {
  const WalkCase& c = GetParam();
  auto seen = view(numberedLines(c.lines), c.keys);
  // The store ends at element 800, so 1000 lines count as 801 here.
  const int stored = std::min(c.lines, 801);
  for (std::size_t i = 0; i < c.keys.size(); ++i) {
    const int top = c.tops[i];
    EXPECT_EQ(rowText(seen[i + 2], 24), statusLine(top, stored - 1)) << c.name << " after key " << i;
    // Row r shows element top + r, or code-0 cells past the last line.
    for (int row : {1, 20, 23}) {
      // With 24 lines and top 3, row 20 shows element 23, the last one, and row 23 would need
      // element 26, which was never filled.
      const int element = top + row;
      const std::string expected = element < stored ? padTo80("line " + std::to_string(element)) : kNeverRead;
      EXPECT_EQ(rowText(seen[i + 2], row), expected) << c.name << " key " << i << " row " << row;
    }
  }
}

const auto kDown = keys::kDown;
const auto kUp = keys::kUp;
const auto kPgDn = keys::kPageDown;
const auto kPgUp = keys::kPageUp;

// Down adds 1 and PgDn adds 20, both only while top is at most lastLine - 21; Up and PgUp subtract
// the same amounts and stop at 0. With 62 lines the limit is 40, so PgDn still goes from 40 to 60;
// with 61 lines it is 39 and PgDn stays at 40.
INSTANTIATE_TEST_SUITE_P(
    Walks, ViewerScrolling,
    ::testing::Values(
        WalkCase{"24 lines: Down stops with the last line in row 20", 24, {kDown, kDown, kDown, kDown}, {1, 2, 3, 3}},
        WalkCase{"24 lines: PgDn then PgUp", 24, {kPgDn, kDown, kPgDn, kPgUp}, {20, 20, 20, 0}},
        WalkCase{"Up and PgUp at the top stay and redraw", 24, {kUp, kPgUp}, {0, 0}},
        WalkCase{"PgUp from 5 gives 0", 40, {kDown, kDown, kDown, kDown, kDown, kPgUp}, {1, 2, 3, 4, 5, 0}},
        WalkCase{
            "PgDn can leave only the last line, in row 1", 62, {kPgDn, kPgDn, kPgDn, kDown, kUp}, {20, 40, 60, 60, 59}},
        WalkCase{"PgDn stops once past lastLine - 21", 61, {kPgDn, kPgDn, kPgDn}, {20, 40, 40}},
        WalkCase{"one line never scrolls", 1, {kDown, kPgDn, kUp, kPgUp}, {0, 0, 0, 0}},
        WalkCase{"a long file is cut at 801 lines", 1000, {kPgDn}, {20}}),
    CaseNamed());

TEST_F(Viewer, ALongFileStopsAt801LinesAndRowsPastTheStoreShowNothing) {
  std::vector<std::string> walk(40, keys::kPageDown);
  auto seen = view(numberedLines(1000), walk);
  // The last page is the menu again, so the one before it is the viewer after the final key. 39
  // PgDns reach 780, past the limit of 779, and the 40th changes nothing.
  const Page& last = seen[seen.size() - 2];
  EXPECT_EQ(rowText(last, 24), statusLine(780, 800));  // PgDn stops once top > lastLine - 21
  EXPECT_EQ(rowText(last, 20), padTo80("line 800"));
  EXPECT_EQ(rowText(last, 21), kNeverRead);  // element 801 does not exist
  EXPECT_EQ(rowText(last, 23), kNeverRead);
}

struct ContentCase {
  const char* name;
  std::string bytes;
  int lastLine;
  int row;              // a row to check at entry
  std::string rowText;  // what it shows
};

class ViewerContent : public Viewer, public ::testing::WithParamInterface<ContentCase> {};

TEST_P(ViewerContent, LinesAreStoredAsTheFileGivesThem) {
  const ContentCase& c = GetParam();
  auto seen = view(c.bytes, {});
  EXPECT_EQ(rowText(seen[1], c.row), c.rowText) << c.name;
  EXPECT_EQ(rowText(seen[1], 24), statusLine(0, c.lastLine)) << c.name;
}

// Most contents start with a line "0" so that the line under test becomes element 1 on row 1. The
// NUL case passes its length of 10, because a string built from the bare literal would end at the
// NUL.
INSTANTIATE_TEST_SUITE_P(
    Files, ViewerContent,
    ::testing::Values(
        ContentCase{"one line with line end", "only\r\n", 0, 1, kNeverRead},
        ContentCase{"one line without line end", "only", 0, 1, kNeverRead},
        ContentCase{"a long line shows its first 80", "0\r\n" + std::string(60, 'a') + std::string(40, 'b') + "\r\n", 1,
                    1, std::string(60, 'a') + std::string(20, 'b')},
        ContentCase{"a short line is filled with spaces", "0\r\nten chars!\r\n", 1, 1, padTo80("ten chars!")},
        ContentCase{"LF alone joins lines into one", "a\nb\nc\n", 0, 1, kNeverRead},
        ContentCase{"NUL is dropped", std::string("0\r\nab\0cd\r\n", 10), 1, 1, padTo80("abcd")},
        ContentCase{"Ctrl-Z ends the file", "0\r\nseen\r\n\x1anot\r\n", 1, 2, kNeverRead},
        ContentCase{"a tab moves to the next stop", "0\r\na\tb\r\n", 1, 1, padTo80("a       b")}),
    CaseNamed());

TEST_F(Viewer, AFormFeedClearsTheScreenBeforeTheLaterRows) {
  // The literal is split after \x0c because the "a" and "f" of "after" are hex digits and would be
  // read as part of the escape.
  auto seen = view(
      "0\r\nfirst\r\n\x0c"
      "after\r\nthird\r\n",
      {});
  // The form feed blanked the whole print area (rows 1-25) and "after" and
  // the rows below were printed from the top.
  EXPECT_EQ(textAt(seen[1], 1, 1, 5), "after");
  EXPECT_EQ(attributeOf(seen[1], 24, 1, 80), kFrameAttr);  // the status line was blanked too
}

TEST_F(Viewer, OtherKeysAndNoKeyDrawNothingWhileScrollKeysRenewTheTime) {
  folder.write("readme.txt", numberedLines(50));
  Page before, afterOther, afterDown;
  host.then(press({keys::kReturn}))
      .then([&](Machine& m) {
        before = m.screen();
        // The clock moves on before the keys that must draw nothing. If one of them redrew the
        // status line, the new time would make afterOther differ from before.
        host.setLocalTime({13, 14, 15, 0});
        m.keyboard.push("x");
        m.keyboard.push(keys::extended(59));
        m.keyboard.push(keys::kReturn);
      })
      .then([](Machine&) {})  // a pass with no key at all
      .then(look(afterOther, {keys::kDown}))
      .then(look(afterDown, {keys::kEscape}))
      .then(press({keys::kEscape}));
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(afterOther, before);
  EXPECT_EQ(rowText(afterDown, 24), statusLine(1, 49, "13:14:15"));
}

TEST_F(Viewer, StatusLineShowsTheNameAsPassed) {
  auto seen = view("x\r\n", {});
  EXPECT_NE(rowText(seen[1], 24).find("| File: readme.txt "), std::string::npos);
}

struct FailureCase {
  const char* name;
  std::string bytes;  // empty name: no file at all
  // Tells a missing file from an empty one, as bytes is empty in both cases.
  bool present;
  const char* text;
};

// Built on Journey rather than Viewer, because view() expects the program to end with 0 and these
// runs end with 255.
class ViewerFailures : public Journey, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ViewerFailures, EndThroughTheErrorStopBeforeDrawingAnything) {
  const FailureCase& c = GetParam();
  if (c.present) folder.write("readme.txt", c.bytes);
  // Redirected output sends the failure line to standard output and ends without waiting for a
  // key, so no step is needed after the Return.
  host.setInteractive(false);
  Page menu;
  host.then(look(menu, {keys::kReturn}));
  EXPECT_EQ(run(), 255) << c.name;
  EXPECT_EQ(host.standardOutput().substr(0, 2 + std::string(c.text).size()), std::string("\r\n") + c.text) << c.name;
  // The last frame shown before the end still showed the menu.
  ASSERT_GE(host.frames().size(), 2u);
  // The check above keeps size() - 2 from wrapping below zero, since size() is unsigned.
  EXPECT_EQ(host.frames()[host.frames().size() - 2].screen, menu) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Files, ViewerFailures,
                         ::testing::Values(FailureCase{"missing", "", false, "File not found"},
                                           FailureCase{"empty", "", true, "Input past end of file"},
                                           FailureCase{"only Ctrl-Z", "\x1a", true, "Input past end of file"}),
                         CaseNamed());

TEST_F(Viewer, AHugeFileWithoutCarriageReturnsLoadsInBoundedMemory) {
  {
    // Written a megabyte at a time, so the test itself stays small.
    std::ofstream out(folder.path() / "readme.txt", std::ios::binary);
    const std::string chunk(1 << 20, 'z');
    // 64 chunks of one megabyte without a carriage return make a single line of 64 MB. The
    // enclosing block closes the stream, so the data is written out before the program reads it.
    for (int i = 0; i < 64; ++i) out << chunk;
  }
  rusage before{};
  ::getrusage(RUSAGE_SELF, &before);
  Page shown;
  host.then(press({keys::kReturn})).then(look(shown, {keys::kEscape})).then(press({keys::kEscape}));
  EXPECT_EQ(run(), 0);
  rusage after{};
  ::getrusage(RUSAGE_SELF, &after);
  // ru_maxrss is the peak of the process, in kilobytes on Linux. It may grow by less than 16 MB, a
  // quarter of the file, so holding the whole line in memory would fail.
  EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 16 * 1024) << "kilobytes";
  EXPECT_EQ(rowText(shown, 1), kNeverRead);  // one line 0, never shown
  EXPECT_EQ(rowText(shown, 24), statusLine(0, 0));
}

}  // namespace
}  // namespace tuvonel::testing
