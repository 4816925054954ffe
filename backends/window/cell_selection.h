#pragma once
// Cells selected with the mouse, as terminals select with Shift held: the
// press starts it, the drag extends it, the release hands over its text.
// While it lasts the cells are shown with their colours swapped, an overlay
// of the frame; the program never sees these presses.
#include <optional>
#include <string>

#include "backends/common/screen_text.h"
#include "backends/frame/overlay.h"
#include "console/machine/cell.h"

namespace tuvonel::window {

class CellSelection {
 public:
  bool active() const { return anchor_.has_value(); }
  void start(CellPosition at) { anchor_ = end_ = at; }
  // True when the selection changed, so the picture must be drawn again.
  bool extend(CellPosition to);
  // Ends the selection: the text of its cells on `page`.
  std::string finish(const Page& page);
  void cancel() { anchor_.reset(); }
  // The selected cells with their colours swapped, as a terminal shows its
  // selection; none when there is no selection.
  frame::OverlayCells cells() const;

 private:
  std::optional<CellPosition> anchor_;
  CellPosition end_;
};

}  // namespace tuvonel::window
