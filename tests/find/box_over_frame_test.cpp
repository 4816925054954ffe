// The find box and the marks lie over the frame every display shows, not in
// its page: the frame still finds the page's scrolls under them and shows
// them on top.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "backends/find/host_find.h"
#include "backends/frame/frame.h"
#include "backends/pixels/text_renderer.h"
#include "console/machine/machine.h"
#include "test_names.h"

namespace tuvonel::find {
namespace {

TimePoint atFrame(std::int64_t frame) { return TimePoint{} + frame * FrameClock::kFrame + FrameClock::kFrame / 2; }

// A viewer's screen: 23 distinct lines from `firstLine`, a status line.
void showLines(Machine& m, int firstLine) {
  m.videoMode = kTextModeNoBurst;
  for (int row = 1; row <= 23; ++row) {
    const std::string text = "line " + std::to_string(firstLine + row) + " of the text";
    for (int column = 1; column <= kColumns; ++column)
      m.screen().at(row, column) =
          Cell{column <= int(text.size()) ? std::uint8_t(text[column - 1]) : std::uint8_t(' '), 0x1E};
  }
  for (int column = 1; column <= kColumns; ++column) m.screen().at(24, column) = Cell{'=', 0x70};
}

struct Scrolled {
  std::optional<frame::RowMove> moved;
  std::unique_ptr<frame::Frame> frame;
};

// The text scrolled one line on, under the box when `boxOpen`.
Scrolled scrollOneLine(bool boxOpen) {
  auto machine = std::make_unique<Machine>();
  showLines(*machine, 0);
  HostFind find;
  if (boxOpen) {
    EXPECT_FALSE(find.passKey(kFindKey, *machine)) << "Ctrl+F is the host's";
  }
  Scrolled run{std::nullopt, std::make_unique<frame::Frame>()};
  find.overlayOn(*run.frame);
  run.frame->update(*machine, atFrame(0));
  showLines(*machine, 1);
  find.overlayOn(*run.frame);
  run.moved = run.frame->update(*machine, atFrame(1)).moved;
  return run;
}

TEST(FindBoxOverFrame, AScrollUnderTheOpenBoxIsTheSameMoveAsWithout) {
  const Scrolled bare = scrollOneLine(false), boxed = scrollOneLine(true);
  ASSERT_TRUE(bare.moved);
  EXPECT_EQ(boxed.moved, bare.moved) << "the box's rows are no part of the page the frame compares";

  const frame::Frame& f = *boxed.frame;
  EXPECT_EQ(f.page().at(22, 1).code, 'l') << "the page is the machine's text";
  EXPECT_EQ(f.shown().at(22, 1).code, 0xC9) << "the box's corner shown over it";
  EXPECT_EQ(f.textShown().at(22, 1).code, 0xC9) << "a reader reads the box too";
  EXPECT_EQ(f.picture().pixels, pixels::renderText(f.shown(), f.palette(), f.glyphs()).pixels);
}

}  // namespace
}  // namespace tuvonel::find
