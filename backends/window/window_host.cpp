#include "backends/window/window_host.h"

#include <poll.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>

#include "backends/common/quoted_text.h"
#include "backends/pixels/screenshot_file.h"
#include "backends/window/sdl_keys.h"
#include "console/machine/clock_text.h"
#include "console/program_exit.h"

namespace tuvonel::window {
namespace {

// Keys typed while the machine's buffer is full are lost there, as on the
// PC; this only bounds what waits between two deliveries.
constexpr std::size_t kTypedLimit = 64;
constexpr auto kMessageTime = std::chrono::seconds(3);

}  // namespace

WindowHost::WindowHost(WindowView& view, Beeper& beeper) : view_(view), beeper_(beeper) {
  SDL_StartTextInput();
  SDL_ShowCursor(SDL_DISABLE);  // the text-mode mouse cursor stands in for it
  displayFd_ = view_.displayFd();
  std::error_code ignored;
  const auto here = std::filesystem::current_path(ignored);
  screenshotPlaces_ = pixels::screenshotPlacesNow(here, here);
}

LocalTime WindowHost::localTime() { return localTimeNow(); }

void WindowHost::present(const Machine& machine) {
  if (machine.bells != bellsHeard_) {
    bellsHeard_ = machine.bells;
    beeper_.beep(now());
  }
  if (shown_.update(machine, now())) drawKept();
}

void WindowHost::drawKept() {
  shown_.draw(picture_);
  view_.show(picture_);
}

void WindowHost::sleepUntil(TimePoint when) {
  handleEvents(std::nullopt);
  waitUntil(when, false);
}

void WindowHost::collectKeys(Machine& machine, std::optional<TimePoint> deadline) {
  handleEvents(std::nullopt);
  deliverKeys(machine);
  // Without a deadline the program purely waits: sleep until an event, a
  // blink turn or the end of a beep, however long that takes. A scripted
  // run types its next step at the next look instead, so its own keys
  // (which reach no program) do not leave it waiting for ever.
  TimePoint until = deadline.value_or(TimePoint::max());
  if (!deadline && beforeKeyWait_) until = now() + FrameClock::kFrame;
  auto arrived = [&] { return !machine.keyboard.empty() || machine.pointer.arrived(); };
  if (arrived() || now() >= until) return;
  if (beforeKeyWait_) {
    beforeKeyWait_();
    handleEvents(std::nullopt);
    deliverKeys(machine);
  }
  while (!arrived() && now() < until) {
    waitUntil(until, true);
    deliverKeys(machine);
  }
}

void WindowHost::waitUntil(TimePoint until, bool untilTyped) {
  for (;;) {
    const TimePoint time = now();
    beeper_.settle(time);
    settleTitle(time);
    if (shown_.blinkTurned(time)) drawKept();
    if (time >= until || (untilTyped && (!typed_.empty() || !pointed_.empty()))) return;
    TimePoint wake = until;
    if (auto blink = shown_.nextChange(time)) wake = std::min(wake, *blink);
    if (auto beep = beeper_.wakeTime()) wake = std::min(wake, *beep);
    if (titleBackAt_) wake = std::min(wake, *titleBackAt_);
    if (untilTyped) {
      // Waiting for a key may end a little late: SDL waits in whole
      // milliseconds, so round up and wake once per wait.
      handleEvents(wake == TimePoint::max() ? wake : wake + std::chrono::microseconds(999));
    } else if (wake - time < std::chrono::milliseconds(1)) {
      // A sleep must end on time (the program sleeps to the retrace): the
      // part SDL cannot wait for is slept through.
      std::this_thread::sleep_until(wake);
      handleEvents(std::nullopt);
    } else {
      handleEvents(wake);
    }
  }
}

void WindowHost::takeQueuedEvents() {
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) handle(event);
}

void WindowHost::handleDisplayEvents(std::optional<TimePoint> until) {
  // Asking SDL for news costs a score of reads on the display connection
  // each time; waking 70 times a second for nothing would add up.
  takeQueuedEvents();
  int timeout = 0;
  if (until == TimePoint::max()) {
    timeout = -1;
  } else if (until) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*until - now()).count();
    timeout = static_cast<int>(std::clamp<long long>(left, 0, 1'000'000'000));
  }
  pollfd display{displayFd_, POLLIN, 0};
  int ready;
  do ready = ::poll(&display, 1, timeout);
  while (ready < 0 && errno == EINTR);
  if (ready != 0) {
    SDL_PumpEvents();
    takeQueuedEvents();
  }
}

void WindowHost::handleEvents(std::optional<TimePoint> until) {
  if (displayFd_ >= 0) {
    handleDisplayEvents(until);
    return;
  }
  SDL_Event event;
  if (until == TimePoint::max()) {
    if (SDL_WaitEvent(&event)) handle(event);
  } else if (until) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(*until - now()).count();
    if (ms > 0 && SDL_WaitEventTimeout(&event, static_cast<int>(std::min<long long>(ms, 1'000'000'000)))) handle(event);
  }
  // One look at the display's connection, then what it brought: polling
  // event by event would ask the display again for each.
  SDL_PumpEvents();
  takeQueuedEvents();
}

void WindowHost::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      // The window closed: like switching the PC off. The program writes no
      // data, so nothing is lost.
      throw ProgramExit{0};
    case SDL_KEYDOWN: handleKeyDown(event.key); break;
    case SDL_TEXTINPUT:
      if (dropNextText_) {
        dropNextText_ = false;
        break;
      }
      for (std::string& key : keysOfText(event.text.text))
        if (typed_.size() < kTypedLimit) typed_.push_back(std::move(key));
      break;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: handlePointer(event); break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        view_.redraw();
      break;
    default: break;
  }
}

void WindowHost::handleKeyDown(const SDL_KeyboardEvent& press) {
  const SDL_Keysym& key = press.keysym;
  // Any text of the previous press has come by now.
  dropNextText_ = false;
  // The window's own keys act once per press, never on key repeat.
  if (isPrintScreen(key)) {
    if (!press.repeat) saveScreenshot();
    return;
  }
  if (isFullscreenToggle(key)) {
    dropNextText_ = true;
    if (!press.repeat) view_.toggleFullscreen();
    return;
  }
  std::string bios = biosKeyOf(key);
  if (bios.empty()) return;  // typed text follows as its own event
  dropNextText_ = true;
  if (typed_.size() < kTypedLimit) typed_.push_back(std::move(bios));
}

void WindowHost::deliverKeys(Machine& machine) {
  while (!typed_.empty()) {
    machine.keyboard.push(std::move(typed_.front()));
    typed_.pop_front();
  }
  PointerDriver& pointer = machine.pointer;
  for (const PointerStep& step : pointed_) {
    pointer.moveTo(step.cell.row, step.cell.column, step.withCursor);
    switch (step.kind) {
      case PointerStep::Kind::move: break;
      case PointerStep::Kind::press: pointer.press(step.button); break;
      case PointerStep::Kind::release: pointer.release(step.button); break;
      case PointerStep::Kind::wheel: pointer.wheel(step.wheelSteps); break;
    }
  }
  pointed_.clear();
}

void WindowHost::point(PointerStep::Kind kind, int x, int y, PointerEvent::Button button, int wheelSteps) {
  if (pointed_.size() >= kTypedLimit) return;
  pointed_.push_back(PointerStep{kind, cellUnder(view_.pictureArea(), x, y), button, wheelSteps});
}

void WindowHost::handlePointer(const SDL_Event& event) {
  using Kind = PointerStep::Kind;
  using Button = PointerEvent::Button;
  switch (event.type) {
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return;  // touch comes as its own events
      mouseX_ = event.motion.x;
      mouseY_ = event.motion.y;
      point(Kind::move, mouseX_, mouseY_);
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const SDL_MouseButtonEvent& b = event.button;
      if (b.which == SDL_TOUCH_MOUSEID || (b.button != SDL_BUTTON_LEFT && b.button != SDL_BUTTON_RIGHT)) return;
      mouseX_ = b.x;
      mouseY_ = b.y;
      point(event.type == SDL_MOUSEBUTTONDOWN ? Kind::press : Kind::release, b.x, b.y,
            b.button == SDL_BUTTON_LEFT ? Button::left : Button::right);
      return;
    }
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) return;
      // Up on the wheel is away from the user.
      const int away = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
      if (away != 0) point(Kind::wheel, mouseX_, mouseY_, Button::left, -away);
      return;
    }
    default: break;
  }
  // Touch: the first finger down is the left button, in the window's
  // pixels from its place given as fractions of the window.
  const SDL_TouchFingerEvent& f = event.tfinger;
  const Area surface = view_.surfaceArea();
  const int x = static_cast<int>(f.x * surface.width), y = static_cast<int>(f.y * surface.height);
  const std::size_t before = pointed_.size();
  if (event.type == SDL_FINGERDOWN && !fingerDown_) {
    fingerDown_ = true;
    finger_ = f.fingerId;
    point(Kind::press, x, y);
  } else if (fingerDown_ && f.fingerId == finger_) {
    point(event.type == SDL_FINGERUP ? Kind::release : Kind::move, x, y);
    if (event.type == SDL_FINGERUP) fingerDown_ = false;
  }
  if (pointed_.size() > before) pointed_.back().withCursor = false;
}

void WindowHost::saveScreenshot() {
  if (shown_.empty()) return;
  const std::time_t seconds = std::time(nullptr);
  std::tm local{};
  localtime_r(&seconds, &local);
  shown_.draw(picture_);
  const pixels::SavedScreenshot shot =
      pixels::saveScreenshot(picture_, pixels::screenshotFolder(screenshotPlaces_), local);
  if (shot.saved) {
    showMessage("Screenshot saved: " + launch::withoutControls(shot.path.string()));
  } else {
    std::fprintf(stderr, "tuvonel-window: screenshot not saved (%s): %s\n",
                 launch::shellQuoted(shot.path.string()).c_str(), launch::withoutControls(shot.error).c_str());
    showMessage("Screenshot not saved: " + launch::withoutControls(shot.error));
  }
}

void WindowHost::showMessage(const std::string& message) {
  view_.setTitle(std::string(kWindowTitle) + " - " + message);
  titleBackAt_ = now() + kMessageTime;
}

void WindowHost::settleTitle(TimePoint time) {
  if (!titleBackAt_ || time < *titleBackAt_) return;
  titleBackAt_.reset();
  view_.setTitle(std::string(kWindowTitle));
}

bool WindowHost::consoleIsInteractive() { return ::isatty(0) && ::isatty(1); }

void WindowHost::writeStandardOutput(std::string_view bytes) {
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  std::fflush(stdout);
}

}  // namespace tuvonel::window
