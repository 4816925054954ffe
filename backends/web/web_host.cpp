#include "backends/web/web_host.h"

#include <chrono>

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
  browser::show(picture_.pixels.data());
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
      deliverKeys(machine);
    }
    return;
  }
  while (!inputArrived(machine)) {
    // Asleep until a key or the pointer comes, waking only for a blinking cell's turn.
    const std::optional<TimePoint> blink = shown_.nextChange(now());
    browser::wait(blink ? millisecondsUntil(*blink) : -1, 1);
    if (shown_.blinkTurned(now())) drawKept();
    deliverKeys(machine);
  }
}

}  // namespace tuvonel::web
