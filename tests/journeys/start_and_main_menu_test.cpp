// Start-up, the start screen, the main menu loop and the two ways out.
#include "journeys/journey_support.h"

#include "console/keyboard_queue.h"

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
