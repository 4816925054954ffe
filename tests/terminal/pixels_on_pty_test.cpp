// The picture display asked for on a terminal that answers no query (the
// test's pseudo-terminal): the text display after the probe's short wait,
// keys typed meanwhile kept, replies coming late never taken as keys, and a
// one-line notice once the terminal is given back. A terminal that answers
// late still gets pictures; one that reports absurd sizes gets text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>

#include "graphics/image_decoding.h"
#include "pty_session.h"

namespace tuvonel::terminal::testing {
namespace {

const std::string kProgram = TUVONEL_BINARY;
constexpr std::string_view kMainMenu = "-= The main menu =-";
constexpr std::string_view kQueriesEnd = "\x1b[c";

// The environment the child inherits asks for pictures.
class PicturesAskedFor : public ::testing::Test {
 protected:
  PicturesAskedFor() { setenv("TUVONEL_DISPLAY", "pixels", 1); }
  ~PicturesAskedFor() override { unsetenv("TUVONEL_DISPLAY"); }
  ScratchFolder folder{forProgram()};
};

TEST_F(PicturesAskedFor, ASilentTerminalGetsTheTextDisplayAndKeysTypedDuringTheWaitCount) {
  PtySession program(kProgram, folder.path());
  ASSERT_TRUE(program.waitUntil([&] { return program.output().find(kQueriesEnd) != std::string::npos; }));
  program.send("\x1b[B");  // Down, while the program still waits for replies (or just after)
  ASSERT_TRUE(program.waitForText(kMainMenu)) << "the text display";
  program.send("\r");  // on CHANGE COLORS
  EXPECT_TRUE(program.waitForText("What color?"));

  program.send("\x1b\x1b");  // back, and out
  const std::optional<ProgramEnd> end = program.waitForEnd();
  ASSERT_TRUE(end);
  EXPECT_TRUE(end->exited && end->code == 0);
  const std::string& out = program.output();
  const std::size_t notice = out.find("this terminal shows no images");
  ASSERT_NE(notice, std::string::npos);
  EXPECT_GT(notice, out.rfind("\x1b[?1049l")) << "said after the terminal was given back";
}

TEST_F(PicturesAskedFor, RepliesThatComeLateAreNoKeysEvenCutInTwo) {
  PtySession program(kProgram, folder.path());
  ASSERT_TRUE(program.waitForText(kMainMenu));
  // What a slow terminal would answer, the kitty reply cut at its closing
  // ESC: were that ESC taken as the Esc key, the main menu would end.
  program.send("\x1b_Gi=31;OK\x1b");
  EXPECT_FALSE(program.waitForEnd(300ms)) << "a reply's ESC ended the program";
  program.send("\\\x1b[6;13;6t\x1b[4;325;480t\x1b[?63;1;2;4;6c");
  program.send("\x1b[B\r");  // the next keys still work as typed
  EXPECT_TRUE(program.waitForText("What color?"));
  program.send("\x1b\x1b");
  const std::optional<ProgramEnd> end = program.waitForEnd();
  ASSERT_TRUE(end);
  EXPECT_TRUE(end->exited && end->code == 0);
}

// As over a slow link: the replies come 400 ms after the queries went out.
TEST_F(PicturesAskedFor, ATerminalThatAnswersLateGetsPictures) {
  PtySession program(kProgram, folder.path());
  ASSERT_TRUE(program.waitUntil([&] { return program.output().find(kQueriesEnd) != std::string::npos; }));
  std::this_thread::sleep_for(400ms);  // the terminal's lateness, nothing measured
  program.send("\x1b_Gi=31;OK\x1b\\\x1b[6;16;9t\x1b[?62;c");
  EXPECT_TRUE(program.waitUntil([&] { return program.output().find("\x1b_Ga=T,") != std::string::npos; }))
      << "no kitty image sent";
  EXPECT_FALSE(program.screen().shows(kMainMenu)) << "the text display";
  program.send("\x1b");
  const std::optional<ProgramEnd> end = program.waitForEnd();
  ASSERT_TRUE(end);
  EXPECT_TRUE(end->exited && end->code == 0);
}

// Ctrl+F's box reaches the pictures: images are sent for its four rows,
// and again when Esc closes it.
TEST_F(PicturesAskedFor, TheFindBoxIsDrawnIntoThePictures) {
  PtySession program(Launch{.label = "tuvonel --pixels",
                            .program = kProgram,
                            .arguments = {"--pixels"},
                            .workDir = folder.path().string(),
                            .graphicsReplies = "\x1b[6;16;9t\x1b[4;400;720t\x1b[?63;1;2;4;6c"});
  program.waitQuiet(300ms, kPatience);  // the font load draws, then the main menu waits
  program.waitQuiet(300ms, kPatience);
  ASSERT_NE(program.output().find("\x1bP"), std::string::npos) << "no sixel image sent";
  // The cell rows from 22 down that sixel images sent after `from` draw,
  // each image placed by the cursor move right before it.
  auto bottomRowsSentAfter = [&](std::size_t from) {
    int rows = 0;
    const std::string_view out = std::string_view(program.output()).substr(from);
    for (std::size_t at = out.find("\x1bP"); at != std::string_view::npos; at = out.find("\x1bP", at + 1)) {
      const std::size_t move = out.rfind("\x1b[", at);
      const int row = move == std::string_view::npos ? 0 : std::atoi(std::string(out.substr(move + 2, 3)).c_str());
      const auto image = graphics::testing::decodeSixel(out.substr(at));
      if (image && row >= 22) rows += image->height / 16;
    }
    return rows;
  };
  for (const char* key : {"\x06", "\x1b"}) {  // the box opened, then closed
    const std::size_t before = program.output().size();
    program.send(key);
    program.waitQuiet(300ms, kPatience);
    EXPECT_EQ(bottomRowsSentAfter(before), 4) << "rows 22-25 after " << (key[0] == '\x06' ? "Ctrl+F" : "Esc");
  }
  program.send("\x1b");
  ASSERT_TRUE(program.waitForEnd());
}

// Cells of 1000x1000 pixels would make pictures of gigabytes.
TEST_F(PicturesAskedFor, ATerminalThatReportsAbsurdCellsGetsTextAndNoMoreMemory) {
  const auto maxRssOf = [&](const std::vector<std::string>& arguments, const std::string& replies) {
    PtySession program(Launch{.label = "tuvonel",
                              .program = kProgram,
                              .arguments = arguments,
                              .workDir = folder.path(),
                              .graphicsReplies = replies});
    program.waitForText(std::string(kMainMenu), kPatience);
    const EndOutcome end = program.end(Key::escape, kPatience);
    EXPECT_TRUE(end.exitedByItself);
    return std::pair{end.maxRssKb, program.output()};
  };
  const auto [textKb, textOutput] = maxRssOf({"--text"}, "");
  const auto [lyingKb, lyingOutput] = maxRssOf({"--pixels"}, "\x1b[6;1000;1000t\x1b[4;25000;80000t\x1b[?63;1;2;4;6c");
  EXPECT_EQ(lyingOutput.find("\x1bP"), std::string::npos) << "a sixel image went out";
  EXPECT_NE(lyingOutput.find("tuvonel: the terminal reports cells of 1000x1000 pixels"), std::string::npos);
  EXPECT_LT(lyingKb, textKb * 3 / 2) << "KB at most, against " << textKb << " KB with --text";
}

TEST(DisplayAskedFor, InAnUnknownWayIsSaidOnceAndTheTextDisplayUsed) {
  ScratchFolder folder{forProgram()};
  setenv("TUVONEL_DISPLAY", "PIXELS", 1);
  PtySession program(kProgram, folder.path());
  unsetenv("TUVONEL_DISPLAY");
  ASSERT_TRUE(program.waitForText(kMainMenu));
  program.send("\x1b");
  const std::optional<ProgramEnd> end = program.waitForEnd();
  ASSERT_TRUE(end);
  EXPECT_TRUE(end->exited && end->code == 0);
  const std::string& out = program.output();
  const std::string warning = "tuvonel: TUVONEL_DISPLAY='PIXELS' is neither pixels nor text: ignored";
  const std::size_t said = out.find(warning);
  ASSERT_NE(said, std::string::npos) << out;
  EXPECT_EQ(out.find(warning, said + 1), std::string::npos) << "said once";
  EXPECT_EQ(out.find(kQueriesEnd), std::string::npos) << "no probe: the text display";
}

// A terminal that answers after the probe gave up, a byte every 60 ms: far
// slower than a lone Esc's wait, and still no key.
TEST_F(PicturesAskedFor, RepliesDrippingInLongAfterTheProbeAreNoKeys) {
  PtySession program(kProgram, folder.path());
  ASSERT_TRUE(program.waitForText(kMainMenu));
  for (char byte : std::string("\x1b_Gi=31;OK\x1b\\\x1b[?62;4c")) {
    program.send(std::string_view(&byte, 1));
    program.readIdle(60ms);
  }
  EXPECT_FALSE(program.waitForEnd(300ms)) << "a reply's ESC ended the program";
  program.send("\x1b[B\r");
  EXPECT_TRUE(program.waitForText("What color?"));
  program.send("\x1b\x1b");
  const std::optional<ProgramEnd> end = program.waitForEnd();
  ASSERT_TRUE(end);
  EXPECT_TRUE(end->exited && end->code == 0);
}

}  // namespace
}  // namespace tuvonel::terminal::testing
