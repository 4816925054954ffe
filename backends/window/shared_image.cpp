#include "backends/window/shared_image.h"

#if defined(TUVONEL_XSHM)
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#endif

namespace tuvonel::window {

#if defined(TUVONEL_XSHM)

struct SharedImage::Parts {
  Display* display = nullptr;
  Window window = 0;
  GC gc = nullptr;
  XImage* image = nullptr;
  XShmSegmentInfo segment{};
  bool attached = false;
  bool redHigh = true;
  int completion = 0;   // the event type of "the server has read the image"
  bool unread = false;  // a frame handed over, its notice not yet in

  ~Parts() {
    if (attached) {
      awaitRead();
      XShmDetach(display, &segment);
      XSync(display, False);
    }
    if (image) {
      image->data = nullptr;  // the segment's, not Xlib's to free
      XDestroyImage(image);
    }
    if (segment.shmaddr && segment.shmaddr != reinterpret_cast<char*>(-1)) shmdt(segment.shmaddr);
    if (gc) XFreeGC(display, gc);
    if (display) XCloseDisplay(display);
  }

  void awaitRead() {
    while (unread) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == completion) unread = false;
    }
  }
};

namespace {

// Up to this many pixels (64 KiB) a frame costs less copied into the
// request than waiting for the server's notice: on a virtual display here
// 13-18 us against 22 us, the same at twice that, and dearer beyond.
constexpr long long kCopiedPixels = 16 * 1024;

// A display on another machine cannot reach our memory: it refuses the
// attach with an error, which Xlib would otherwise take as fatal.
bool attachRefused = false;
int noteRefusal(Display*, XErrorEvent*) {
  attachRefused = true;
  return 0;
}

bool attach(Display* display, XShmSegmentInfo& segment) {
  XSync(display, False);
  attachRefused = false;
  auto* previous = XSetErrorHandler(noteRefusal);
  const Status asked = XShmAttach(display, &segment);
  XSync(display, False);
  XSetErrorHandler(previous);
  return asked && !attachRefused;
}

}  // namespace

std::unique_ptr<SharedImage> SharedImage::open(SDL_Window* window, int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return nullptr;
  auto parts = std::make_unique<Parts>();
  parts->display = XOpenDisplay(DisplayString(info.info.x11.display));
  if (!parts->display || !XShmQueryExtension(parts->display)) return nullptr;
  parts->window = info.info.x11.window;

  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(parts->display, parts->window, &attributes)) return nullptr;
  const Visual* visual = attributes.visual;
  const bool rgb = visual->red_mask == 0xff0000 && visual->blue_mask == 0xff;
  const bool bgr = visual->red_mask == 0xff && visual->blue_mask == 0xff0000;
  // Direct colour too, as SDL takes it: a virtual display's default visual,
  // its colour maps the identity.
  const bool direct = visual->c_class == TrueColor || visual->c_class == DirectColor;
  if (attributes.depth != 24 || !direct || visual->green_mask != 0xff00 || !(rgb || bgr)) return nullptr;
  parts->redHigh = rgb;

  XShmSegmentInfo& segment = parts->segment;
  parts->image =
      XShmCreateImage(parts->display, attributes.visual, attributes.depth, ZPixmap, nullptr, &segment, width, height);
  if (!parts->image || parts->image->bits_per_pixel != 32 || parts->image->byte_order != LSBFirst) return nullptr;
  segment.shmid =
      shmget(IPC_PRIVATE, static_cast<std::size_t>(parts->image->bytes_per_line) * height, IPC_CREAT | 0600);
  if (segment.shmid < 0) return nullptr;
  segment.shmaddr = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
  segment.readOnly = False;
  const bool mapped = segment.shmaddr != reinterpret_cast<char*>(-1);
  parts->attached = mapped && attach(parts->display, segment);
  // Marked for removal now, the segment goes when both sides let go of it,
  // however the program ends.
  shmctl(segment.shmid, IPC_RMID, nullptr);
  if (!parts->attached) return nullptr;
  parts->image->data = segment.shmaddr;
  parts->gc = XCreateGC(parts->display, parts->window, 0, nullptr);
  parts->completion = XShmGetEventBase(parts->display) + ShmCompletion;
  return std::unique_ptr<SharedImage>(new SharedImage(std::move(parts)));
}

std::uint32_t* SharedImage::pixels() const { return reinterpret_cast<std::uint32_t*>(parts_->image->data); }
int SharedImage::pitch() const { return parts_->image->bytes_per_line / 4; }
int SharedImage::width() const { return parts_->image->width; }
int SharedImage::height() const { return parts_->image->height; }
bool SharedImage::redInHighByte() const { return parts_->redHigh; }
void SharedImage::awaitRead() { parts_->awaitRead(); }

void SharedImage::present(const std::vector<SDL_Rect>& rects) {
  if (rects.empty()) return;
  long long area = 0;
  for (const SDL_Rect& r : rects) area += static_cast<long long>(r.w) * r.h;
  // A few cells (a pointer move, a highlight) go by copy in the request: no
  // notice to wait for. A larger picture is read from the shared memory,
  // and the server's notice that it has read it (sent for the last, as it
  // reads requests in order) comes before the next frame writes it.
  const bool copied = area <= kCopiedPixels;
  for (std::size_t i = 0; i < rects.size(); ++i) {
    const SDL_Rect& r = rects[i];
    const auto width = static_cast<unsigned>(r.w), height = static_cast<unsigned>(r.h);
    if (copied)
      XPutImage(parts_->display, parts_->window, parts_->gc, parts_->image, r.x, r.y, r.x, r.y, width, height);
    else
      XShmPutImage(parts_->display, parts_->window, parts_->gc, parts_->image, r.x, r.y, r.x, r.y, width, height,
                   i + 1 == rects.size());
  }
  parts_->unread = !copied;
  XFlush(parts_->display);
}

#else

struct SharedImage::Parts {};

std::unique_ptr<SharedImage> SharedImage::open(SDL_Window*, int, int) { return nullptr; }
std::uint32_t* SharedImage::pixels() const { return nullptr; }
int SharedImage::pitch() const { return 0; }
int SharedImage::width() const { return 0; }
int SharedImage::height() const { return 0; }
bool SharedImage::redInHighByte() const { return true; }
void SharedImage::awaitRead() {}
void SharedImage::present(const std::vector<SDL_Rect>&) {}

#endif

SharedImage::SharedImage(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}
SharedImage::~SharedImage() = default;

}  // namespace tuvonel::window
