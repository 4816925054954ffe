// The console operations on a machine, their effects and their failures.
#include <gtest/gtest.h>

#include <functional>

#include "backends/headless/headless_host.h"
#include "console/console.h"
#include "console/machine/failures.h"
#include "console/machine/machine.h"
#include "console/program_exit.h"
#include "console/session.h"
#include "test_names.h"

namespace tuvonel {
namespace {

// The handler captures nothing, so the number reaches the fixture through this variable.
int lastFailure = 0;

// Throwing keeps the failed operation from returning into the body, so the steps after it do not
// run. runOnConsole ends the program on ProgramExit. The 255 is not looked at by run, which
// reports lastFailure instead.
void recordFailure(int number, Step) {
  lastFailure = number;
  throw ProgramExit{255};
}

// The failure handler is set outside any one machine, so the destructor takes it off again before
// another test can meet it. Each test gets its own machine and host.
class Operations : public ::testing::Test {
 protected:
  Operations() {
    lastFailure = 0;
    setFailureHandler(&recordFailure);
  }
  ~Operations() override { setFailureHandler(nullptr); }

  // Runs `body` as the program in text mode with the print area rows 1-25;
  // returns the failure number, 0 when it ran through.
  int run(const std::function<void()>& body) { return run(machine, body); }
  // Clearing lastFailure first makes the result belong to this run alone. The setup calls go
  // through the same handler, so a failure in them would also be returned and the body would be
  // skipped. The machine keeps its state afterwards, which is what the tests inspect.
  int run(Machine& on, const std::function<void()>& body) {
    lastFailure = 0;
    runOnConsole(on, host, [&] {
      setTextMode();
      setViewport(1, 25);
      body();
    });
    return lastFailure;
  }

  Machine machine;
  HeadlessHost host;
};

TEST_F(Operations, ArgumentsOutOfRangeAreIllegalFunctionCalls) {
  struct Case {
    const char* name;
    std::function<void()> call;
  };
  const Case cases[] = {
      {"viewport top 0", [] { setViewport(0, 10); }},
      {"viewport bottom above top", [] { setViewport(10, 9); }},
      {"viewport bottom 26", [] { setViewport(1, 26); }},
      {"locate row 0", [] { locate(0, 1); }},
      {"locate column 81", [] { locate(1, 81); }},
      {"locate outside a narrowed area",
       [] {
         // Row 4 is on the screen but above the area 5-10, so the limit that counts here is the
         // print area and not the screen.
         setViewport(5, 10);
         locate(4, 1);
       }},
      {"colour 32", [] { setColour(32); }},
      {"background 16", [] { setColour(1, 16); }},
      {"page 8", [] { copyPage(0, 8); }},
      {"palette colour 64", [] { setPalette(1, 64); }},
      {"palette attribute 16", [] { setPalette(16, 1); }},
  };
  for (const Case& c : cases) {
    // A new machine for each case keeps a viewport narrowed by one call from deciding the outcome
    // of the next.
    Machine fresh;
    EXPECT_EQ(run(fresh, c.call), failure::kIllegalFunctionCall) << c.name;
  }
}

// Row 25 is the exception to the rule that locate must stay inside the print area: with the area
// at rows 1-24 it is still accepted, up to the last column.
TEST_F(Operations, RowTwentyFiveCanBeLocatedOutsideThePrintArea) {
  EXPECT_EQ(run([] {
              setViewport(1, 24);
              locate(25, 80);
            }),
            0);
  EXPECT_EQ(machine.print.row, 25);
}

TEST_F(Operations, ColoursComposeTheAttribute) {
  run([] {
    setColour(13, 5);
    printText("a");
    setColour(8);  // background stays
    printText("b");
    setColour(17, 15);  // blink, and only the low three bits of the background
    printText("c");
  });
  // The colour takes the low four bits, the background the next three and blink the top one. 13 on
  // 5 gives 0x5D, and 8 on the kept 5 gives 0x58. 17 is blink plus colour 1, and 15 is cut to 7,
  // so 0x80 + 0x70 + 1 gives 0xF1.
  EXPECT_EQ(machine.screen().at(1, 1).attribute, 0x5D);
  EXPECT_EQ(machine.screen().at(1, 2).attribute, 0x58);
  EXPECT_EQ(machine.screen().at(1, 3).attribute, 0xF1);
}

// Page 5 saves "hello", page 0 is overwritten with "HELLO", and the copy back must bring the small
// h again. Were copyPage(3, 3) to fail, the handler would end the body before that copy and H
// would stay. The column is 6 because the second print wrote five characters from column 1 and
// copying does not rewind it.
TEST_F(Operations, CopyPageCopiesCellsOnlyAndEqualPagesDoNothing) {
  run([] {
    printText("hello");
    copyPage(0, 5);
    locate(1, 1);
    printText("HELLO");
    copyPage(3, 3);
    copyPage(5, 0);
  });
  EXPECT_EQ(machine.screen().at(1, 1).code, 'h');
  EXPECT_EQ(machine.print.column, 6);  // the print state stays
}

// With the mode already set, the setTextMode in run must leave cells and palette alone. The body
// is empty, so whatever changed would come from that setup.
TEST_F(Operations, TextModeKeepsTheScreenWhenAlreadySet) {
  machine.videoMode = kTextModeNoBurst;
  machine.modeAtStart = kTextModeNoBurst;
  machine.screen().at(3, 3).code = 'K';
  machine.palette.registers[1] = 9;
  run([] {});
  EXPECT_EQ(machine.screen().at(3, 3).code, 'K');
  EXPECT_EQ(machine.palette.registers[1], 9);
}

// Here the machine is still in the mode it was constructed with, so setTextMode really switches
// and clears the marks made beforehand in cells, palette and glyphs.
TEST_F(Operations, TextModeFromTheCommandLineModeBlanksAndResets) {
  machine.screen().at(3, 3).code = 'K';
  machine.palette.registers[1] = 9;
  // A glyph has 16 rows, so index 65 * 16 = 1040 is the top row of character 65.
  machine.glyphs.rows[65 * 16] = 0x5A;
  run([] {});
  EXPECT_EQ(machine.screen().at(3, 3), (Cell{32, 7}));
  EXPECT_EQ(machine.palette.registers, Palette::kDefaults);
  EXPECT_EQ(machine.glyphs, CharGenerator{});
}

// This calls runOnConsole directly because run would drop the exit code. The palette change and
// the printed text must both be gone once the program has ended.
TEST_F(Operations, EndProgramRestoresTheStartModeAndExitsZero) {
  int code = runOnConsole(machine, host, [] {
    setTextMode();
    setPalette(8, 14);
    printText("left behind");
    endProgram();
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(machine.videoMode, kTextModeColour);
  EXPECT_EQ(machine.screen().at(1, 1).code, ' ');
  EXPECT_EQ(machine.palette.registers, Palette::kDefaults);
}

TEST_F(Operations, PollKeyReturnsAtOnceWithNothingAndKeysInOrder) {
  std::vector<std::string> got;
  // The script is used up one look at a time: an empty step, the two keys, an empty step, which
  // makes the four looks below. The second key starts with a zero byte, so its length has to be
  // given or the string would end there.
  host.then([](Machine&) {}).type({"a", std::string("\0H", 2)}).then([](Machine&) {});
  runOnConsole(machine, host, [&] {
    for (int i = 0; i < 4; ++i) got.push_back(pollKey());
    endProgram();
  });
  EXPECT_EQ(got, (std::vector<std::string>{"", "a", std::string("\0H", 2), ""}));
}

// The script moves the pointer at the first look, does nothing at the second and gives a key at
// the third, so the cursor goes only when pollKey returns something.
TEST_F(Operations, AKeyTakenHidesTheMouseCursorAnEmptyLookDoesNot) {
  std::vector<bool> shown;  // after each look
  host.then([](Machine& m) { m.pointer.moveTo(5, 10); }).then([](Machine&) {}).type({"a"});
  runOnConsole(machine, host, [&] {
    for (int i = 0; i < 3; ++i) {
      pollKey();
      shown.push_back(currentMachine().pointer.cursor().has_value());
    }
    endProgram();
  });
  EXPECT_EQ(shown, (std::vector<bool>{true, true, false})) << "the moved pointer, an empty look, the key";
}

// A key loop with `between` called before each look at the keyboard; the
// script gives five looks without a key, then "k".
struct KeyLoopCase {
  const char* name;
  std::function<void()> between;
  bool paced;  // every look waits at most to the next frame
};

class KeyLoop : public Operations, public ::testing::WithParamInterface<KeyLoopCase> {};

// A wait without a value has no deadline and lasts until something arrives; one with a value ends
// by the next frame. A loop that draws, reads the clock or moves the position between looks must
// get the second kind, or its program would stand still until a key came.
TEST_P(KeyLoop, WaitsPurelyOnlyWhenNothingHappenedSinceTheLastLook) {
  const KeyLoopCase& c = GetParam();
  for (int i = 0; i < 5; ++i) host.then([](Machine&) {});
  host.type({"k"});
  TimePoint start, end;
  run([&] {
    printText("drawn before the loop");
    start = host.now();
    std::string key;
    do {
      c.between();
      key = pollKey();
    } while (key.empty());
    end = host.now();
  });
  const auto& waits = host.keyWaits();
  // Five empty looks and the one that takes "k" make six waits. The assertion stops the test here
  // because the lines below index into them.
  ASSERT_EQ(waits.size(), 6u);
  // The first look follows the drawing: it is always paced.
  EXPECT_TRUE(waits[0].has_value());
  for (std::size_t i = 1; i < waits.size(); ++i) EXPECT_EQ(waits[i].has_value(), c.paced) << "look " << i;
  // Dividing two durations gives a whole number, so a frame that has only begun is not counted.
  const auto frames = (end - start) / FrameClock::kFrame;
  if (c.paced)
    EXPECT_GE(frames, 5);  // one frame a look
  else
    EXPECT_LE(frames, 1);  // the pure waits let no frames pass one by one
  // Everything drawn was shown before the first wait.
  ASSERT_FALSE(host.frames().empty());
  EXPECT_EQ(host.frames().front().screen.at(1, 1).code, 'd');
}

INSTANTIATE_TEST_SUITE_P(
    BetweenLooks, KeyLoop,
    ::testing::Values(KeyLoopCase{"nothing", [] {}, false}, KeyLoopCase{"drawing", [] { printText("x"); }, true},
                      KeyLoopCase{"reading the clock", [] { clockText(); }, true},
                      KeyLoopCase{"waiting for the retrace", [] { waitRetrace(); }, true},
                      KeyLoopCase{"loading a glyph", [] { loadGlyph(65, std::string(16, '\x18')); }, true},
                      KeyLoopCase{"moving the position", [] { locate(2, 2); }, true}),
    [](const auto& info) { return testing::caseName(info.param.name, info.index); });

// The script lets 12345 ms pass inside a single wait. The retrace after it must still fall on a
// whole multiple of the frame length counted from the epoch, not on one counted from the moment
// the key came.
TEST_F(Operations, AFrameAfterALongPureWaitStillStartsOnTheFrameGrid) {
  host.then([&](Machine&) { host.sleepUntil(host.now() + std::chrono::milliseconds(12345)); }).type({"k"});
  TimePoint retrace;
  run([&] {
    while (pollKey().empty()) {}
    waitRetrace();
    retrace = host.now();
  });
  EXPECT_EQ((retrace - TimePoint{}) % FrameClock::kFrame, std::chrono::nanoseconds::zero());
}

TEST_F(Operations, WaitRetraceReturnsAtOnceInRetraceAndElseAtTheNextOne) {
  TimePoint first, second, third;
  runOnConsole(machine, host, [&] {
    waitRetrace();  // virtual time starts at the epoch: in retrace
    first = host.now();
    // One millisecond is enough to leave the retrace that began at time zero, so the next call has
    // to wait for the frame boundary.
    host.sleepUntil(host.now() + std::chrono::milliseconds(1));
    waitRetrace();
    second = host.now();
    waitRetrace();
    third = host.now();
  });
  EXPECT_EQ(first, TimePoint{});
  EXPECT_EQ(second, TimePoint{} + FrameClock::kFrame);
  EXPECT_EQ(third, second);  // still in that retrace
}

// The clock starts one second short of midnight and the text must already show the new day, so the
// carry runs through seconds, minutes and hours and ends at 00, not 24.
TEST_F(Operations, ClockTextUsesTheLocalTime) {
  host.setLocalTime({23, 59, 59, 50});
  std::string text;
  run([&] { text = clockText(); });
  EXPECT_EQ(text, "00:00:00");
}

}  // namespace
}  // namespace tuvonel

namespace tuvonel {
namespace {

// The exception leaves the body as any failed allocation would, and runOnConsole must turn it into
// a call of the failure handler instead of letting it escape.
TEST_F(Operations, MemoryRunningOutEndsWithOutOfMemory) {
  EXPECT_EQ(run([] { throw std::bad_alloc(); }), failure::kOutOfMemory);
}

}  // namespace
}  // namespace tuvonel
