#include "backends/web/web_host.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <span>
#include <vector>

#include "backends/frame/pointer_path.h"
#include "backends/web/browser_imports.h"
#include "backends/web/web_keys.h"
#include "console/machine.h"

namespace tuvonel::web {
namespace {

double millisecondsUntil(TimePoint when) {
  return std::chrono::duration<double, std::milli>(when - Clock::now()).count();
}

}  // namespace

void WebHost::sleepUntil(TimePoint when) {
  while (Clock::now() < when) browser::wait(millisecondsUntil(when), 0);
  followScreenSize();
}

LocalTime WebHost::localTime() {
  std::int32_t parts[4] = {};
  browser::localTime(parts);
  return LocalTime{parts[0], parts[1], parts[2], parts[3]};
}

void WebHost::present(const Machine& machine) {
  showChange(frame_.update(machine, now()));
  text_.follow(machine.screen());
  if (machine.bells != bellsHeard_) {
    bellsHeard_ = machine.bells;
    browser::bell();
  }
}

void WebHost::showChange(const frame::FrameChange& change) {
  // One band from the first changed row to the last: the page puts it in
  // one call.
  const std::vector<frame::Damage>& changed = change.moved ? change.afterMove : change.inPlace;
  if (changed.empty()) return;
  shownOnce_ = true;
  scaleAndShow(changed.front().rows.first * pixels::kCellHeight,
               (changed.back().rows.last() + 1) * pixels::kCellHeight - 1);
}

void WebHost::scaleAndShow(int first, int last) {
  std::int32_t size[2] = {};
  browser::screenSize(size);
  const int width = std::max(1, size[0]), height = std::max(1, size[1]);
  if (width != scaler_.width() || height != scaler_.height()) {
    scaler_.resize(width, height);  // every row scaled anew
    scaled_.assign(static_cast<std::size_t>(width) * height, 0);
    first = 0;
    last = pixels::kPictureHeight - 1;
  }
  const auto [top, bottom] =
      scaler_.scaleRows(frame_.picture(), first, last, pixels::PixelTarget{scaled_.data(), width, false});
  browser::show(frame_.picture().pixels.data(), scaled_.data(), width, height, top, bottom);
}

void WebHost::followScreenSize() {
  if (!shownOnce_) return;
  std::int32_t size[2] = {};
  browser::screenSize(size);
  if (size[0] != scaler_.width() || size[1] != scaler_.height()) scaleAndShow(0, -1);
}

void WebHost::deliverKeys(Machine& machine) {
  char code[32];
  std::int32_t details[2];
  while (browser::nextKey(code, details)) {
    KeyPress press;
    press.code = code;
    press.character = static_cast<char32_t>(details[0]);
    press.shift = details[1] != 0;
    machine.keyboard.push(biosKeyOf(press));  // a full buffer drops it, as the BIOS does
  }
  std::int32_t pointed[6];
  while (browser::nextPointer(pointed)) {
    using Kind = frame::PointerStep::Kind;
    constexpr Kind kinds[] = {Kind::move, Kind::press, Kind::release, Kind::wheel, Kind::cancel};
    if (pointed[0] < 0 || pointed[0] > 4) continue;
    // The page's point in the screen's own units: the one mapping finds its cell.
    constexpr int kSteps = browser::kPointSteps;
    constexpr frame::ScreenArea kScreen{0, 0, kColumns * kSteps, kRows * kSteps};
    frame::deliver(frame::PointerStep{kinds[pointed[0]], frame::cellAt(kScreen, pointed[2], pointed[3]),
                                      pointed[1] == 0 ? PointerEvent::Button::left : PointerEvent::Button::right,
                                      pointed[4], pointed[5] == 0},
                   machine.pointer);
  }
}

bool WebHost::inputArrived(const Machine& machine) const {
  return !machine.keyboard.empty() || machine.pointer.arrived();
}

void WebHost::collectKeys(Machine& machine, std::optional<TimePoint> deadline) {
  deliverKeys(machine);
  if (deadline) {
    while (!inputArrived(machine) && Clock::now() < *deadline) {
      browser::wait(millisecondsUntil(*deadline), 1);
      followScreenSize();
      deliverKeys(machine);
    }
    return;
  }
  while (!inputArrived(machine)) {
    // Asleep until a key or the pointer comes, waking only for a blinking cell's turn.
    const std::optional<TimePoint> blink = frame_.nextChange(now());
    browser::wait(blink ? millisecondsUntil(*blink) : -1, 1);
    followScreenSize();
    showChange(frame_.turnBlink(now()));
    deliverKeys(machine);
  }
}

}  // namespace tuvonel::web
