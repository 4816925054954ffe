#include "backends/window/window_view.h"

#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif

namespace tuvonel::window {

std::unique_ptr<WindowView> WindowView::open(const std::string& title, std::string* error) {
  int scale = 1;
  SDL_Rect desktop;
  if (SDL_GetDisplayUsableBounds(0, &desktop) == 0) scale = windowScaleFor(desktop.w, desktop.h);
  SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        kShownWidth * scale, kShownHeight * scale,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window, kShownWidth / 2, kShownHeight / 2);
  // No vsync: the program paces its own frames at 70 Hz, and presenting must
  // not hold it back to the monitor's rate.
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, 0);
  SDL_Texture* picture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                                      pixels::kPictureWidth, pixels::kPictureHeight)
                                  : nullptr;
  if (!picture) {
    if (error) *error = SDL_GetError();
    if (renderer) SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    return nullptr;
  }
  SDL_SetTextureScaleMode(picture, SDL_ScaleModeNearest);
  return std::unique_ptr<WindowView>(new WindowView(window, renderer, picture));
}

WindowView::WindowView(SDL_Window* window, SDL_Renderer* renderer, SDL_Texture* picture)
    : window_(window), renderer_(renderer), picture_(picture), targetsWork_(SDL_RenderTargetSupported(renderer)) {
  // Black until the program's first frame.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderPresent(renderer_);
}

void WindowView::setTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

WindowView::~WindowView() {
  if (stage_) SDL_DestroyTexture(stage_);
  SDL_DestroyTexture(picture_);
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
}

void WindowView::show(const pixels::Picture& picture) {
  SDL_UpdateTexture(picture_, nullptr, picture.bytes(), pixels::kPictureWidth * 4);
  redraw();
}

void WindowView::redraw() {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  const Area area = screenAreaIn(width, height);
  const SDL_Rect target{area.x, area.y, area.width, area.height};

  if (targetsWork_) {
    const Area stage = sharpStageFor(area);
    if (!stage_ || !(stage == stageSize_)) {
      if (stage_) SDL_DestroyTexture(stage_);
      stage_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, stage.width, stage.height);
      stageSize_ = stage;
      if (stage_) SDL_SetTextureScaleMode(stage_, SDL_ScaleModeLinear);
    }
    if (stage_ && SDL_SetRenderTarget(renderer_, stage_) == 0) {
      SDL_RenderCopy(renderer_, picture_, nullptr, nullptr);
      SDL_SetRenderTarget(renderer_, nullptr);
    } else {
      targetsWork_ = false;
    }
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, targetsWork_ ? stage_ : picture_, nullptr, &target);
  SDL_RenderPresent(renderer_);
}

void WindowView::toggleFullscreen() {
  const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  redraw();
}

Uint32 WindowView::windowId() const { return SDL_GetWindowID(window_); }

int WindowView::displayFd() const {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window_, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11)
    return ConnectionNumber(info.info.x11.display);
#endif
  return -1;
}

}  // namespace tuvonel::window
