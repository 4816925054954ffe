#pragma once
// The screen's text for the page's document: the characters of page 0 as
// Unicode (code page 437 as the display shows it) with their attributes,
// handed to the page when a cell changed, so that it can lay a selectable
// text layer over the picture and tell a screen reader what changed. The
// pointer's cursor is not part of it: it is the pointer, not the text.
#include <array>
#include <cstdint>

#include "console/machine/cell.h"

namespace tuvonel::web {

// Page 0's 2000 cells, row by row: each code as one UTF-16 unit (all of
// code page 437 lies in the basic plane); 0 and 255, which draw blank, as
// plain spaces, so copied text holds no NUL or no-break space.
struct ScreenCells {
  std::array<char16_t, kRows * kColumns> text{};
  std::array<std::uint8_t, kRows * kColumns> attributes{};
  friend bool operator==(const ScreenCells&, const ScreenCells&) = default;
};

ScreenCells screenCellsOf(const Page& page);

// Tells the page the screen's cells whenever they differ from the last told.
class ScreenTextFeed {
 public:
  void follow(const Page& page);

 private:
  ScreenCells told_;
  bool toldOnce_ = false;
};

}  // namespace tuvonel::web
