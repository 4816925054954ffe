#pragma once
// The machine shown on the page's canvas and fed by its keyboard and the
// pointer (mouse, pen, touch). Like the
// window, a picture is drawn only when page 0, the palette or the glyphs
// changed (or a blinking cell turns). Every wait gives control back to the
// browser; a program that only waits for a key sleeps until one is typed,
// so an idle page runs no timer and no animation frame. The picture is
// scaled here, by the window's sharp scaler, to the device pixels the page
// shows it at, so dots stay whole on any page size and pixel density.
#include <cstdint>
#include <optional>

#include <vector>

#include "backends/find/host_find.h"
#include "backends/frame/frame.h"
#include "backends/pixels/picture.h"
#include "backends/pixels/sharp_scaler.h"
#include "backends/web/screen_text.h"
#include "console/host.h"

namespace tuvonel::web {

class WebHost : public Host {
 public:
  TimePoint now() override { return Clock::now(); }
  void sleepUntil(TimePoint when) override;
  LocalTime localTime() override;
  void present(const Machine& machine) override;
  void collectKeys(Machine& machine, std::optional<TimePoint> deadline) override;
  // The canvas is the console: the error stop shows its line and prompt there.
  bool consoleIsInteractive() override { return true; }
  void writeStandardOutput(std::string_view) override {}

 private:
  // Keys and what the pointer did, into the machine.
  void deliverKeys(Machine& machine);
  bool inputArrived(const Machine& machine) const;
  void showChange(const frame::FrameChange& change);
  // Draws again at a new size if the page asks for one.
  void followScreenSize();
  void scaleAndShow(int first, int last);
  // The page's requests: a place to go to, words to look for.
  void takeRequests(const Machine& machine);
  // Tells the page the place shown, when it changed, for its address.
  void tellPlace(const Machine& machine);

  frame::Frame frame_;
  pixels::SharpScaler scaler_;
  std::vector<std::uint32_t> scaled_;
  ScreenTextFeed text_;
  std::uint64_t bellsHeard_ = 0;
  find::HostFind find_;
  std::string placeSeen_;  // the place the page was last told of
};

}  // namespace tuvonel::web
