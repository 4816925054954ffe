/*
 * Draws the program's picture into an SDL window, writing scaled dots into an image shared with
 * the display or, where none can be opened, into SDL's window surface. Laying out picks that
 * destination, places the picture in it and points the scaler's target at its pixels, so it has to
 * run again whenever the window's size or surface changes. An ordinary frame scales only the
 * damaged cells and presents their rectangles; the first frame, a resize or a full-screen switch
 * lays out again, clears to black and draws everything. A few helpers ask X directly for the
 * visible size and pending events.
 */
#include "backends/window/window_view.h"

#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif

#include <algorithm>
#include <utility>

#include "backends/window/window_icon.h"

namespace tuvonel::window {

namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
// The X display and window behind an SDL window; a null display where SDL
// does not run on X.
std::pair<Display*, ::Window> xWindowOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL reads this version to learn which layout of the structure the caller was built with, so it
  // must be filled in before the call.
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return {nullptr, 0};
  return {info.info.x11.display, info.info.x11.window};
}
#endif

}  // namespace

std::unique_ptr<WindowView> WindowView::open(const std::string& title, bool wholeSteps, std::string* error) {
  // The window's surface in the display's own shared memory, never through
  // a GPU renderer: without a GPU that renderer costs more than the picture.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Stays 1 when the desktop's usable size cannot be read.
  int scale = 1;
  SDL_Rect desktop;
  if (SDL_GetDisplayUsableBounds(0, &desktop) == 0) scale = windowScaleFor(desktop.w, desktop.h);
  SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        kShownWidth * scale, kShownHeight * scale, SDL_WINDOW_RESIZABLE);
  if (!window) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window, kShownWidth / 2, kShownHeight / 2);
  setWindowIcon(window);
  // From here the view owns the window, so the early return below destroys it through the
  // destructor.
  std::unique_ptr<WindowView> view(new WindowView(window, wholeSteps));
  if (!view->layOut()) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  view->redraw(nullptr);  // black until the program's first frame
  return view;
}

WindowView::WindowView(SDL_Window* window, bool wholeSteps) : window_(window), wholeSteps_(wholeSteps) {}

WindowView::~WindowView() {
  shared_.reset();  // before the window it shows in
  // The window surface belongs to SDL and goes with the window, so surface_ is not freed
  // separately.
  SDL_DestroyWindow(window_);
}

// Chooses the destination and computes where the picture lies in it. It fails only when there is
// neither a shared image nor a window surface, and may be repeated: a shared image of the right
// size is kept.
bool WindowView::layOut() {
  int width = 0, height = 0;
  SDL_GetWindowSizeInPixels(window_, &width, &height);
  if (!shared_ || shared_->width() != width || shared_->height() != height) {
    // Released first, as the assignment alone would open the new image while the old one still
    // existed.
    shared_.reset();
    shared_ = SharedImage::open(window_, width, height);
  }
  Uint32 format = SDL_PIXELFORMAT_RGB888;
  if (shared_) {
    // scaleRows locks and converts through surface_ when it is set, so no pointer from an earlier
    // layout may remain.
    surface_ = nullptr;
    surfaceWidth_ = width;
    surfaceHeight_ = height;
    format = shared_->redInHighByte() ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_BGR888;
  } else {
    surface_ = SDL_GetWindowSurface(window_);
    if (!surface_) return false;
    surfaceWidth_ = surface_->w;
    surfaceHeight_ = surface_->h;
    format = surface_->format->format;
  }
  const Area shown = shownPart();
  shownWidth_ = shown.width;
  shownHeight_ = shown.height;
  area_ = wholeSteps_ ? wholeStepAreaIn(shownWidth_, shownHeight_) : screenAreaIn(shownWidth_, shownHeight_);
  if (area_.width != scaler_.width() || area_.height != scaler_.height()) scaler_.resize(area_.width, area_.height);

  // These four formats hold a dot in 32 bits with red and blue in places the scaler can produce,
  // so it writes straight into the destination; others go through staging_.
  const bool direct = format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888 ||
                      format == SDL_PIXELFORMAT_BGR888 || format == SDL_PIXELFORMAT_ABGR8888;
  // Stays false for a staged format, which leaves staging_ in the ABGR8888 order that scaleRows
  // names when converting.
  target_.swapRedAndBlue = format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
  if (direct) {
    staging_.clear();
    std::uint32_t* pixels = shared_ ? shared_->pixels() : static_cast<std::uint32_t*>(surface_->pixels);
    // SDL gives the pitch in bytes but the target counts whole dots: 2880 bytes are 720 dots.
    const int pitch = shared_ ? shared_->pitch() : surface_->pitch / 4;
    // With the picture at x 40, y 10 and a pitch of 800, the first dot is number 10 * 800 + 40 =
    // 8040.
    target_.pixels = pixels + area_.y * pitch + area_.x;
    target_.pitch = pitch;
  } else {
    staging_.assign(static_cast<std::size_t>(area_.width) * area_.height, 0);
    target_.pixels = staging_.data();
    target_.pitch = area_.width;
  }
  return true;
}

bool WindowView::resized() const {
  if (shared_) {
    int width = 0, height = 0;
    SDL_GetWindowSizeInPixels(window_, &width, &height);
    return width != surfaceWidth_ || height != surfaceHeight_;
  }
  // SDL makes a new surface after a resize and the old one becomes invalid, so the pointers are
  // compared first and only the new surface is read.
  SDL_Surface* now = SDL_GetWindowSurface(window_);
  return now != surface_ || !now || now->w != surfaceWidth_ || now->h != surfaceHeight_;
}

void WindowView::present(const std::vector<SDL_Rect>& rects) {
  if (rects.empty()) return;
  if (shared_)
    shared_->present(rects);
  else
    SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
}

// The dot ranges include both ends. The rectangle drawn is added to `changed` in window
// coordinates; showing it is left to present().
void WindowView::scaleRows(const pixels::Picture& picture, int first, int last, int firstX, int lastX,
                           std::vector<SDL_Rect>& changed) {
  if (area_.width <= 0 || area_.height <= 0) return;
  // Remembers whether a lock was really taken, so that the unlock below matches it.
  const bool locked = surface_ && SDL_MUSTLOCK(surface_) && SDL_LockSurface(surface_) == 0;
  const pixels::ScaledArea scaled = scaler_.scaleArea(picture, first, last, firstX, lastX, target_);
  const int top = scaled.top, bottom = scaled.bottom, width = scaled.right - scaled.left + 1;
  if (!scaled.empty() && !staging_.empty()) {
    // A surface of another format: converted row by row from the staging picture.
    auto* out = static_cast<std::uint8_t*>(surface_->pixels) + (area_.y + top) * surface_->pitch +
                (area_.x + scaled.left) * surface_->format->BytesPerPixel;
    SDL_ConvertPixels(width, bottom - top + 1, SDL_PIXELFORMAT_ABGR8888,
                      staging_.data() + static_cast<std::size_t>(top) * area_.width + scaled.left, area_.width * 4,
                      surface_->format->format, out, surface_->pitch);
  }
  if (locked) SDL_UnlockSurface(surface_);
  // The scaled edges are inclusive and relative to area_: left 10 and right 19 give a width of 10,
  // and with area_.x at 40 the rectangle starts at x 50.
  if (!scaled.empty()) changed.push_back(SDL_Rect{area_.x + scaled.left, area_.y + top, width, bottom - top + 1});
}

void WindowView::setTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

void WindowView::show(const pixels::Picture& picture, const std::vector<frame::Damage>& changed) {
  if (!shownOnce_ || resized()) {
    shownOnce_ = true;
    redraw(&picture);
    return;
  }
  // Comes before any new dot is written to the shared image, as in redraw().
  if (shared_) shared_->awaitRead();
  std::vector<SDL_Rect> rects;
  // Turns cells into dots, both ends included: with cells 16 dots high, rows 2 to 3 become dots 32
  // to 63.
  for (const frame::Damage& d : changed)
    scaleRows(picture, d.rows.first * pixels::kCellHeight, (d.rows.last() + 1) * pixels::kCellHeight - 1,
              d.firstColumn * pixels::kCellWidth, (d.lastColumn + 1) * pixels::kCellWidth - 1, rects);
  present(rects);
}

// Without a picture the window is just black. If laying out fails, nothing is drawn.
void WindowView::redraw(const pixels::Picture* picture) {
  if (!layOut()) return;
  if (shared_) {
    shared_->awaitRead();
    // Filled row by row, since the pitch may be larger than the visible width.
    for (int y = 0; y < surfaceHeight_; ++y)
      std::fill_n(shared_->pixels() + static_cast<std::size_t>(y) * shared_->pitch(), surfaceWidth_, 0u);
  } else {
    SDL_FillRect(surface_, nullptr, SDL_MapRGB(surface_->format, 0, 0, 0));
  }
  if (picture) {
    std::vector<SDL_Rect> changed;
    scaler_.resize(area_.width, area_.height);  // every row scaled anew
    scaleRows(*picture, 0, pixels::kPictureHeight - 1, 0, pixels::kPictureWidth - 1, changed);
  }
  // The whole surface is presented rather than `changed`, because the black borders were repainted
  // too.
  present({SDL_Rect{0, 0, surfaceWidth_, surfaceHeight_}});
}

void WindowView::toggleFullscreen(const pixels::Picture* picture) {
  // SDL_WINDOW_FULLSCREEN_DESKTOP contains this bit, so the test recognises the mode set below.
  const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  redraw(picture);
}

// SDL takes a window switched to full screen as the display's size at once;
// an X display with no window manager never grows it, so the surface is
// larger than what the display shows and a picture centred in it would be
// cut off. The picture is laid out in the part the display shows.
Area WindowView::shownPart() const {
  Area part{0, 0, surfaceWidth_, surfaceHeight_};
#if defined(SDL_VIDEO_DRIVER_X11) && defined(TUVONEL_XLIB)
  const auto [display, xWindow] = xWindowOf(window_);
  XWindowAttributes shown{};
  if (display && XGetWindowAttributes(display, xWindow, &shown) && shown.width > 0 && shown.height > 0) {
    // The smaller size wins: a 1920x1080 surface in a window X reports as 1280x800 is laid out in
    // 1280x800.
    part.width = std::min(part.width, shown.width);
    part.height = std::min(part.height, shown.height);
  }
#endif
  return part;
}

Uint32 WindowView::windowId() const { return SDL_GetWindowID(window_); }

bool WindowView::displayEventsQueued() const {
#if defined(SDL_VIDEO_DRIVER_X11) && defined(TUVONEL_XLIB)
  // QueuedAlready counts only events Xlib has already read from the connection. Waiting on the
  // descriptor would not reveal these, as their bytes are gone from it.
  if (Display* display = xWindowOf(window_).first) return XEventsQueued(display, QueuedAlready) > 0;
#endif
  return false;
}

// The descriptor to wait on for display events, or -1 when SDL does not run on X.
int WindowView::displayFd() const {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (Display* display = xWindowOf(window_).first) return ConnectionNumber(display);
#endif
  return -1;
}

}  // namespace tuvonel::window
