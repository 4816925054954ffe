#pragma once
// The SDL window that shows the screen picture: the 720x400 picture is
// enlarged by whole factors with nearest dots on a stage texture, then
// smoothed down onto the 4:3 area, so dots stay sharp at any size. Sizes are
// taken from the drawable, so a HiDPI display gets its full resolution.
#include <SDL.h>

#include <memory>
#include <string>
#include <string_view>

#include "backends/pixels/picture.h"
#include "backends/window/screen_geometry.h"

namespace tuvonel::window {

inline constexpr std::string_view kWindowTitle = "Tuvonel";

class WindowView {
 public:
  // The window, or null with the reason in `error`.
  static std::unique_ptr<WindowView> open(const std::string& title, std::string* error);
  ~WindowView();
  WindowView(const WindowView&) = delete;
  WindowView& operator=(const WindowView&) = delete;

  // Shows a new picture.
  void show(const pixels::Picture& picture);
  // Shows the last picture again, for a resized or uncovered window.
  void redraw();
  void toggleFullscreen();
  void setTitle(const std::string& title);
  Uint32 windowId() const;
  // The display connection's file descriptor (X11), or -1 where SDL does
  // not say: lets the host wait on the display itself.
  int displayFd() const;

 private:
  WindowView(SDL_Window* window, SDL_Renderer* renderer, SDL_Texture* picture);
  SDL_Window* window_;
  SDL_Renderer* renderer_;
  SDL_Texture* picture_;           // 720x400, nearest
  SDL_Texture* stage_ = nullptr;   // the enlarged picture, smoothed when drawn
  Area stageSize_;
  bool targetsWork_;
};

}  // namespace tuvonel::window
