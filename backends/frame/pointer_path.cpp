#include "backends/frame/pointer_path.h"

#include <algorithm>
#include <cmath>

namespace tuvonel::frame {

CellPosition cellAt(const ScreenArea& area, double x, double y) {
  if (area.width <= 0 || area.height <= 0 || area.rows <= 0) return CellPosition{area.firstRow, 1};
  auto along = [](double at, double start, double size, int cells) {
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

}  // namespace tuvonel::frame
