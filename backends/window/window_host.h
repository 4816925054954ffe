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
// The window keeps Alt+Enter (full screen), PrintScreen or Ctrl+F5 (a PNG
// of the screen in the user's pictures folder, named in the title for three
// seconds), Ctrl+F6 and Ctrl+F7 (the screen's or the viewed file's text onto
// the clipboard) and Shift with a drag (the cells' text) for itself. Closing the window ends the program at once with
// exit status 0.
#include <bitset>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "backends/find/host_find.h"
#include "backends/frame/frame.h"
#include "backends/frame/pointer_path.h"
#include "backends/pixels/picture.h"
#include "backends/pixels/screenshot_name.h"
#include "backends/window/beeper.h"
#include "backends/window/cell_selection.h"
#include "backends/window/wheel_notches.h"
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

  // Keys typed for the user once the program runs: the way to a place.
  void typeForUser(const std::vector<std::string>& keys) { find_.typeForUser(keys); }
  // The library the host's find box searches.
  void findIn(std::string library) { find_.setLibrary(std::move(library)); }

  // Where screenshots may go: never into the library folder.
  void setScreenshotPlaces(pixels::ScreenshotPlaces places) { screenshotPlaces_ = std::move(places); }
  // Screenshots dot for dot (720x400) rather than as the window shows the screen.
  void setExactScreenshots(bool exact) { exactScreenshots_ = exact; }

  using Scancodes = std::bitset<SDL_NUM_SCANCODES>;

 protected:
  // The keys down now, as the display told SDL (a test puts its own).
  virtual Scancodes keysDownNow() const;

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
  // Keys already down when the window took the focus (held while it opened,
  // or Return of an Alt+Return whose full-screen switch moved the focus):
  // the display reports them as pressed then, but they were pressed for
  // something else. Each counts again from its release.
  Scancodes heldAtFocus_;
  // Waits until `until` (or a typed key, when `untilTyped`), waking for
  // events, blink turns and the end of a beep; TimePoint::max() has no end.
  void waitUntil(TimePoint until, bool untilTyped);
  void deliverKeys(Machine& machine);
  void showChange(const frame::FrameChange& change);
  const pixels::Picture* shownPicture() const { return frame_.empty() ? nullptr : &frame_.picture(); }
  void saveScreenshot();
  // Shows `message` in the title until kMessageTime has passed.
  void showMessage(const std::string& message);
  void settleTitle(TimePoint time);

  find::HostFind find_;
  WindowView& view_;
  Beeper& beeper_;
  frame::Frame frame_;
  std::deque<std::string> typed_;  // keys not yet in the machine's buffer
  // What the mouse and touch did, in cells, not yet given to the machine's
  // mouse driver.
  using PointerStep = frame::PointerStep;
  std::deque<PointerStep> pointed_;
  std::optional<CellPosition> pointerCell_;  // where the mouse last pointed, while its cursor shows
  void point(PointerStep::Kind kind, int x, int y, PointerEvent::Button button = PointerEvent::Button::left,
             int wheelSteps = 0);
  void handlePointer(const SDL_Event& event);
  // Shift with a left drag selects cells; true when the event was the
  // selection's, not the program's.
  bool handleSelection(const SDL_Event& event);
  void showSelection();  // the selection's cells over the screen, now
  frame::ScreenArea screenArea() const;
  void putOnClipboard(const std::string& text);
  CellSelection selection_;
  bool shiftHeld_ = false;            // at the last key event handled
  std::deque<std::string> copyKeys_;  // copy keys pressed, taken at the next delivery
  SDL_FingerID finger_ = 0;           // the finger that acts as the left button
  bool fingerDown_ = false;
  int mouseX_ = 0, mouseY_ = 0;  // where the mouse was last, for the wheel
  WheelNotches wheelNotches_;
  // A key press taken as a BIOS key: the text event that may follow it
  // (Alt+A typing "a") is not typed as well.
  bool dropNextText_ = false;
  std::uint64_t bellsHeard_ = 0;
  std::function<void()> beforeKeyWait_;
  std::string failureLine_;
  pixels::ScreenshotPlaces screenshotPlaces_;
  bool exactScreenshots_ = false;
  std::optional<TimePoint> titleBackAt_;  // the message in the title goes then
};

}  // namespace tuvonel::window
