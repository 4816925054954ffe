#pragma once
// The SDL window that shows the frame's picture. The picture is scaled by our
// own sharp scaler straight into the window's pixels (memory shared with
// the X server where it can be, else SDL's window surface), and only the
// cells the frame reports changed are scaled and handed to the display:
// no GPU and no renderer, so a changed frame costs about what drawing it
// costs, and an unchanged one nothing. Sizes are the surface's, in pixels.
#include <SDL.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backends/frame/frame.h"
#include "backends/pixels/picture.h"
#include "backends/pixels/sharp_scaler.h"
#include "backends/window/screen_geometry.h"
#include "backends/window/shared_image.h"

namespace tuvonel::window {

inline constexpr std::string_view kWindowTitle = "Tuvonel";

class WindowView {
 public:
  // The window, or null with the reason in `error`. With `wholeSteps` the
  // picture grows only by whole multiples of its dots.
  static std::unique_ptr<WindowView> open(const std::string& title, bool wholeSteps, std::string* error);
  ~WindowView();
  WindowView(const WindowView&) = delete;
  WindowView& operator=(const WindowView&) = delete;

  // Shows the frame's picture where `changed` says it changed (cell rows).
  void show(const pixels::Picture& picture, const std::vector<frame::Damage>& changed);
  // Shows `picture` again, whole, for a resized or uncovered window; black
  // before the first.
  void redraw(const pixels::Picture* picture);
  void toggleFullscreen(const pixels::Picture* picture);
  void setTitle(const std::string& title);
  Uint32 windowId() const;
  // The display connection's file descriptor (X11), or -1 where SDL does
  // not say: lets the host wait on the display itself.
  int displayFd() const;
  // Whether events the display sent are already read and queued by Xlib
  // (a round trip reads what came before its answer): waiting on the
  // connection would not see them.
  bool displayEventsQueued() const;
  // Where the picture lies in the window now.
  Area pictureArea() const { return area_; }
  // The part of the window's surface the display shows, in pixels.
  Area surfaceArea() const { return Area{0, 0, shownWidth_, shownHeight_}; }

 private:
  WindowView(SDL_Window* window, bool wholeSteps);
  // Takes the window's surface and the picture's place in it anew; false
  // when there is no surface to draw on.
  bool layOut();
  // The part of the surface the display shows: all of it, but where the
  // display kept the window smaller than SDL believes.
  Area shownPart() const;
  // Scales the picture's pixels firstX..lastX of rows first..last onto the
  // surface; the rectangle that changed is added to `changed`.
  void scaleRows(const pixels::Picture& picture, int first, int last, int firstX, int lastX,
                 std::vector<SDL_Rect>& changed);
  // Whether the window's size changed since the last lay-out.
  bool resized() const;
  // Hands the changed rectangles to the display.
  void present(const std::vector<SDL_Rect>& rects);

  SDL_Window* window_;
  bool wholeSteps_;
  std::unique_ptr<SharedImage> shared_;  // the window's pixels, where the display shares memory
  SDL_Surface* surface_ = nullptr;       // else the window's own; SDL frees it
  int surfaceWidth_ = 0, surfaceHeight_ = 0;
  int shownWidth_ = 0, shownHeight_ = 0;  // of the surface, as the display shows it
  Area area_;
  pixels::SharpScaler scaler_;
  pixels::PixelTarget target_;
  std::vector<std::uint32_t> staging_;  // for a surface not in 32-bit RGB: converted from here
  bool shownOnce_ = false;
};

}  // namespace tuvonel::window
