#pragma once
// The machine shown in an SDL window and fed by its keyboard. A frame is
// drawn only when the screen, the palette or the glyphs changed (or a
// blinking cell turns), so a font being loaded is seen glyph by glyph and a
// palette change recolours at once, while an idle program costs nothing:
// every wait is SDL's own wait for events, up to the deadline.
//
// The mouse and touch reach the program's mouse driver in text cells, through
// the picture's place in the window; the window hides the system's pointer,
// as the program draws its own text-mode mouse cursor.
//
// The window keeps Alt+Enter (full screen) and PrintScreen or Ctrl+F5 (a PNG
// of the screen in the user's pictures folder, named in the title for three
// seconds) for itself. Closing the window ends the program at once with exit
// status 0.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "backends/pixels/picture.h"
#include "backends/pixels/screenshot_name.h"
#include "backends/pixels/shown_screen.h"
#include "backends/window/beeper.h"
#include "backends/window/window_view.h"
#include "console/host.h"
#include "console/machine/machine.h"
#include "console/machine/pointer_event.h"

namespace tuvonel::window {

class WindowHost : public Host {
 public:
  WindowHost(WindowView& view, Beeper& beeper);

  TimePoint now() override { return Clock::now(); }
  void sleepUntil(TimePoint when) override;
  LocalTime localTime() override;
  void present(const Machine& machine) override;
  void collectKeys(Machine& machine, std::optional<TimePoint> deadline) override;
  // The window is the console when it was started from a terminal, as the
  // terminal version's console is.
  bool consoleIsInteractive() override;
  void writeStandardOutput(std::string_view bytes) override;
  void keepFailureLine(std::string_view line) override { failureLine_ = line; }
  // The error stop's line, empty when there was none: the closing window takes it along.
  const std::string& failureLine() const { return failureLine_; }

  // Called once each time the program is about to wait for a key with none
  // typed: lets a scripted run type its next keys as SDL events.
  void setBeforeKeyWait(std::function<void()> hook) { beforeKeyWait_ = std::move(hook); }

  // Where screenshots may go: never into the library folder.
  void setScreenshotPlaces(pixels::ScreenshotPlaces places) { screenshotPlaces_ = std::move(places); }

 private:
  // Handles every event that has arrived; waits up to `until` for the first
  // (TimePoint::max(): as long as it takes).
  void handleEvents(std::optional<TimePoint> until);
  // handleEvents on the display's own connection: SDL is asked for events
  // only when the display has sent some.
  void handleDisplayEvents(std::optional<TimePoint> until);
  void takeQueuedEvents();
  void handle(const SDL_Event& event);
  int displayFd_ = -1;
  void handleKeyDown(const SDL_KeyboardEvent& press);
  // Waits until `until` (or a typed key, when `untilTyped`), waking for
  // events, blink turns and the end of a beep; TimePoint::max() has no end.
  void waitUntil(TimePoint until, bool untilTyped);
  void deliverKeys(Machine& machine);
  void drawKept();
  void saveScreenshot();
  // Shows `message` in the title until kMessageTime has passed.
  void showMessage(const std::string& message);
  void settleTitle(TimePoint time);

  WindowView& view_;
  Beeper& beeper_;
  pixels::ShownScreen shown_;
  pixels::Picture picture_;
  std::deque<std::string> typed_;  // keys not yet in the machine's buffer
  // What the mouse and touch did, in cells, not yet given to the machine's
  // mouse driver.
  struct PointerStep {
    enum class Kind { move, press, release, wheel } kind;
    CellUnder cell;
    PointerEvent::Button button = PointerEvent::Button::left;
    int wheelSteps = 0;
    bool withCursor = true;  // a finger points without one
  };
  std::deque<PointerStep> pointed_;
  void point(PointerStep::Kind kind, int x, int y, PointerEvent::Button button = PointerEvent::Button::left,
             int wheelSteps = 0);
  void handlePointer(const SDL_Event& event);
  SDL_FingerID finger_ = 0;  // the finger that acts as the left button
  bool fingerDown_ = false;
  int mouseX_ = 0, mouseY_ = 0;  // where the mouse was last, for the wheel
  // A key press taken as a BIOS key: the text event that may follow it
  // (Alt+A typing "a") is not typed as well.
  bool dropNextText_ = false;
  std::uint64_t bellsHeard_ = 0;
  std::function<void()> beforeKeyWait_;
  std::string failureLine_;
  pixels::ScreenshotPlaces screenshotPlaces_;
  std::optional<TimePoint> titleBackAt_;  // the message in the title goes then
};

}  // namespace tuvonel::window
