/*
 * Turns a point on a display into a screen cell, and a step at a cell into calls on the mouse
 * driver or into one event.
 */
#include "backends/frame/pointer_path.h"

#include <algorithm>
#include <cmath>

namespace tuvonel::frame {

CellPosition cellAt(const ScreenArea& area, double x, double y) {
  // A width or height of zero would divide by zero below, and no rows would put clamp's upper
  // bound under its lower.
  if (area.width <= 0 || area.height <= 0 || area.rows <= 0) return CellPosition{area.firstRow, 1};
  auto along = [](double at, double start, double size, int cells) {
    // Clamped while still a double, since converting one outside int's range is undefined. With 25
    // rows over 400 units, 399 gives floor(24.94) = 24, and 400 gives 25, held to 24.
    const double cell = std::floor((at - start) * cells / size);
    return static_cast<int>(std::clamp(cell, 0.0, static_cast<double>(cells - 1)));
  };
  return CellPosition{area.firstRow + along(y, area.y, area.height, area.rows),
                      1 + along(x, area.x, area.width, kColumns)};
}

void deliver(const PointerStep& step, PointerDriver& pointer) {
  pointer.moveTo(step.cell.row, step.cell.column, step.withCursor);
  switch (step.kind) {
    case PointerStep::Kind::move: break;
    case PointerStep::Kind::press: pointer.press(step.button); break;
    case PointerStep::Kind::release: pointer.release(step.button); break;
    case PointerStep::Kind::wheel: pointer.wheel(step.wheelSteps); break;
    case PointerStep::Kind::cancel: pointer.cancel(step.button); break;
  }
}

PointerEvent eventOf(const PointerStep& step) {
  using Kind = PointerEvent::Kind;
  Kind kind = Kind::drag;
  switch (step.kind) {
    case PointerStep::Kind::move: kind = Kind::drag; break;
    case PointerStep::Kind::press: kind = Kind::press; break;
    case PointerStep::Kind::release: kind = Kind::release; break;
    case PointerStep::Kind::wheel: kind = Kind::wheel; break;
    // Leaves before the step's cell and button are copied, so the event holds only its defaults.
    case PointerStep::Kind::cancel: return PointerEvent{};
  }
  return PointerEvent{.kind = kind,
                      .button = step.button,
                      .row = step.cell.row,
                      .column = step.cell.column,
                      .wheelSteps = step.wheelSteps};
}

}  // namespace tuvonel::frame
