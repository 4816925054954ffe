#include "backends/web/web_host.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <span>
#include <vector>

#include "backends/damage/changed_rows.h"
#include "backends/web/browser_imports.h"
#include "backends/web/web_keys.h"
#include "console/machine/machine.h"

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
  if (shown_.update(machine, now())) drawKept();
  if (machine.bells != bellsHeard_) {
    bellsHeard_ = machine.bells;
    browser::bell();
  }
}

void WebHost::drawKept() {
  shown_.draw(picture_);
  // One band from the first changed row to the last: the page puts it in
  // one call.
  const std::vector<damage::RowRun> changed = damage::changedRows<std::uint32_t>(
      shownOnce_ ? std::span<const std::uint32_t>(lastShown_.pixels) : std::span<const std::uint32_t>(),
      picture_.pixels, pixels::kPictureWidth);
  const int first = changed.empty() ? 0 : changed.front().first;
  const int last = changed.empty() ? -1 : changed.back().last();
  shownOnce_ = true;
  lastShown_.pixels = picture_.pixels;
  scaleAndShow(first, last);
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
      scaler_.scaleRows(lastShown_, first, last, pixels::PixelTarget{scaled_.data(), width, false});
  browser::show(lastShown_.pixels.data(), scaled_.data(), width, height, top, bottom);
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
    PointerDriver& pointer = machine.pointer;
    const auto button = pointed[1] == 0 ? PointerEvent::Button::left : PointerEvent::Button::right;
    pointer.moveTo(pointed[2], pointed[3], pointed[5] == 0);
    if (pointed[0] == 1) pointer.press(button);
    if (pointed[0] == 2) pointer.release(button);
    if (pointed[0] == 3) pointer.wheel(pointed[4]);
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
    const std::optional<TimePoint> blink = shown_.nextChange(now());
    browser::wait(blink ? millisecondsUntil(*blink) : -1, 1);
    followScreenSize();
    if (shown_.blinkTurned(now())) drawKept();
    deliverKeys(machine);
  }
}

}  // namespace tuvonel::web
