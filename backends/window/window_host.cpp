#include "backends/window/window_host.h"

#include <poll.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string_view>
#include <thread>

#include "backends/common/copy_keys.h"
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
  heldAtFocus_ = WindowHost::keysDownNow();  // down as the window opens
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
  find_.overlayOn(frame_);
  showChange(frame_.update(machine, now()));
}

void WindowHost::showChange(const frame::FrameChange& change) {
  // The window scales the picture: a moved row lands on other pixels, so it
  // is scaled again where it now is, like any changed row.
  if (!change.empty()) view_.show(frame_.picture(), change.inPlace);
}

void WindowHost::showSelection() {
  frame_.setOverlay(frame::OverlayLayer::selection, selection_.cells());
  showChange(frame_.showOverlays());
}

void WindowHost::sleepUntil(TimePoint when) {
  handleEvents(std::nullopt);
  waitUntil(when, false);
}

void WindowHost::collectKeys(Machine& machine, std::optional<TimePoint> deadline) {
  handleEvents(std::nullopt);
  deliverKeys(machine);
  find_.feed(machine, !deadline);
  if (find_.needsPresent()) present(machine);
  // Without a deadline the program purely waits: sleep until an event, a
  // blink turn or the end of a beep, however long that takes. A scripted
  // run types its next step at the next look instead, so its own keys
  // (which reach no program) do not leave it waiting for ever.
  TimePoint until = deadline.value_or(TimePoint::max());
  if (!deadline && beforeKeyWait_) until = now() + FrameClock::kFrame;
  auto arrived = [&] { return !machine.keyboard.empty() || machine.pointer.arrived(); };
  if (arrived() || now() >= until) return;
  if (beforeKeyWait_ && !find_.routing()) {  // the script waits, as a user does, while the host types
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
    showChange(frame_.turnBlink(time));
    if (time >= until || (untilTyped && (!typed_.empty() || !pointed_.empty() || !copyKeys_.empty()))) return;
    TimePoint wake = until;
    if (auto blink = frame_.nextChange(time)) wake = std::min(wake, *blink);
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
  int ready = 1;
  if (!view_.displayEventsQueued()) {
    pollfd display{displayFd_, POLLIN, 0};
    do ready = ::poll(&display, 1, timeout);
    while (ready < 0 && errno == EINTR);
  }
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
  // Shift as it stood at each key event, in the events' order: SDL's own
  // state is already that of the last event it has read, which may come
  // after a click still waiting here (a Shift-click made quickly).
  if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) shiftHeld_ = (event.key.keysym.mod & KMOD_SHIFT) != 0;
  switch (event.type) {
    case SDL_QUIT:
      // The window closed: like switching the PC off. The program writes no
      // data, so nothing is lost.
      throw ProgramExit{0};
    case SDL_KEYDOWN: handleKeyDown(event.key); break;
    case SDL_KEYUP: heldAtFocus_.reset(static_cast<std::size_t>(event.key.keysym.scancode)); break;
    case SDL_TEXTINPUT:
      pointerCell_.reset();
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
        view_.redraw(shownPicture());
      // SDL has already read the display's keyboard state that came with
      // the focus, and queued a press for every key down in it.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) heldAtFocus_ = keysDownNow();
      break;
    default: break;
  }
}

WindowHost::Scancodes WindowHost::keysDownNow() const {
  int count = 0;
  const Uint8* state = SDL_GetKeyboardState(&count);
  Scancodes down;
  for (int i = 0; i < count && i < SDL_NUM_SCANCODES; ++i)
    if (state[i]) down.set(static_cast<std::size_t>(i));
  return down;
}

void WindowHost::handleKeyDown(const SDL_KeyboardEvent& press) {
  const SDL_Keysym& key = press.keysym;
  pointerCell_.reset();  // a key hides the mouse cursor: the next move shows it
  // Any text of the previous press has come by now.
  dropNextText_ = false;
  if (heldAtFocus_.test(static_cast<std::size_t>(key.scancode))) {
    dropNextText_ = true;  // and its repeats' text
    return;
  }
  // The window's own keys act once per press, never on key repeat.
  if (isPrintScreen(key)) {
    if (!press.repeat) saveScreenshot();
    return;
  }
  if (isFullscreenToggle(key)) {
    dropNextText_ = true;
    if (!press.repeat) view_.toggleFullscreen(shownPicture());
    return;
  }
  std::string bios = biosKeyOf(key);
  if (bios.empty()) return;  // typed text follows as its own event
  dropNextText_ = true;
  if (copying::isCopyKey(bios)) {
    if (!press.repeat) copyKeys_.push_back(std::move(bios));
    return;
  }
  if (typed_.size() < kTypedLimit) typed_.push_back(std::move(bios));
}

void WindowHost::deliverKeys(Machine& machine) {
  for (const std::string& key : copyKeys_) {
    if (const std::optional<std::string> text = copying::textToCopy(key, machine))
      putOnClipboard(*text);
    else
      showMessage("Nothing to copy: Ctrl+F7 copies the file the viewer shows");
  }
  copyKeys_.clear();
  while (!typed_.empty()) {
    // The host's own keys, and all typed into its find box, stay with the host.
    if (find_.passKey(typed_.front(), machine)) machine.keyboard.push(std::move(typed_.front()));
    typed_.pop_front();
  }
  for (const PointerStep& step : pointed_) {
    if (find_.takesPointer()) {
      if (const PointerEvent event = frame::eventOf(step)) find_.pointer(event);
      continue;
    }
    frame::deliver(step, machine.pointer);
  }
  pointed_.clear();
}

void WindowHost::point(PointerStep::Kind kind, int x, int y, PointerEvent::Button button, int wheelSteps) {
  if (pointed_.size() >= kTypedLimit) return;
  const PointerStep step{kind, frame::cellAt(screenArea(), x, y), button, wheelSteps};
  // A move within the cell the mouse cursor is on is news to no one: it
  // wakes nothing. After a key (which hides the cursor) it shows it again.
  if (kind == PointerStep::Kind::move && pointerCell_ == step.cell) return;
  pointerCell_ = step.cell;
  pointed_.push_back(step);
}

// Where the screen lies in the window's pixels, for the one pointer path.
frame::ScreenArea WindowHost::screenArea() const {
  const Area area = view_.pictureArea();
  return frame::ScreenArea{static_cast<double>(area.x), static_cast<double>(area.y), static_cast<double>(area.width),
                           static_cast<double>(area.height)};
}

bool WindowHost::handleSelection(const SDL_Event& event) {
  auto cellAt = [&](int x, int y) { return frame::cellAt(screenArea(), x, y); };
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !shiftHeld_ ||
          frame_.empty())
        return false;
      selection_.start(cellAt(event.button.x, event.button.y));
      showSelection();
      return true;
    case SDL_MOUSEMOTION:
      if (!selection_.active()) return false;
      if (selection_.extend(cellAt(event.motion.x, event.motion.y))) showSelection();
      return true;
    case SDL_MOUSEBUTTONUP:
      if (!selection_.active() || event.button.button != SDL_BUTTON_LEFT) return selection_.active();
      selection_.extend(cellAt(event.button.x, event.button.y));
      putOnClipboard(selection_.finish(frame_.textShown()));
      showSelection();
      return true;
    default: return false;
  }
}

void WindowHost::putOnClipboard(const std::string& text) {
  const bool copied = SDL_SetClipboardText(text.c_str()) == 0;
  // The primary selection is X's and Wayland's; on any other video driver
  // SDL keeps a copy of its own that it never frees.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && (std::string_view(driver) == "x11" || std::string_view(driver) == "wayland"))
    SDL_SetPrimarySelectionText(text.c_str());
  if (copied) {
    const auto lines = std::count(text.begin(), text.end(), '\n') + (text.empty() || text.back() == '\n' ? 0 : 1);
    showMessage("Copied " + std::to_string(lines) + (lines == 1 ? " line" : " lines"));
  } else {
    showMessage("Not copied: " + launch::withoutControls(SDL_GetError()));
  }
}

void WindowHost::handlePointer(const SDL_Event& event) {
  using Kind = PointerStep::Kind;
  using Button = PointerEvent::Button;
  if (handleSelection(event)) return;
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
      // Up on the wheel is away from the user. The precise delta, where SDL
      // gives one, holds a touchpad's parts of a notch.
      const float moved = event.wheel.preciseY != 0 ? event.wheel.preciseY : static_cast<float>(event.wheel.y);
      const int away = wheelNotches_.add(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -moved : moved);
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
  pointerCell_.reset();  // a finger points without the cursor
}

void WindowHost::saveScreenshot() {
  if (frame_.empty()) return;
  const std::time_t seconds = std::time(nullptr);
  std::tm local{};
  localtime_r(&seconds, &local);
  const pixels::Picture& picture = frame_.picture();
  const std::filesystem::path folder = pixels::screenshotFolder(screenshotPlaces_);
  pixels::SavedScreenshot shot;
  if (exactScreenshots_) {
    shot = pixels::saveScreenshot(picture, folder, local);
  } else {
    const pixels::ShotSize size = pixels::screenShotSize(view_.pictureArea().height);
    const std::vector<std::uint32_t> shown = pixels::shotAsShown(picture, size);
    shot = pixels::saveScreenshot(pixels::ShotPixels{shown.data(), size.width, size.height}, folder, local);
  }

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
