#pragma once
// The window's pixels in memory shared with a local X server, handed over
// without a round trip. SDL's own window surface waits for the server after
// every update (a sync: the program sleeps and wakes again on each frame);
// this one asks the server to say when it has read the pixels and waits
// only when the next frame would overwrite them before that. It talks on a
// display connection of its own, so the server's notices reach it and not
// SDL's event loop. Only on X with the shared-memory extension and a 24-bit
// true- or direct-colour window; elsewhere `open` gives null and the window keeps
// SDL's surface.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace tuvonel::window {

class SharedImage {
 public:
  // An image of `width` x `height` pixels for `window`, or null where the
  // display cannot share memory with this program.
  static std::unique_ptr<SharedImage> open(SDL_Window* window, int width, int height);
  ~SharedImage();
  SharedImage(const SharedImage&) = delete;
  SharedImage& operator=(const SharedImage&) = delete;

  // The pixels, 32 bits each, `pitch()` apart from row to row; call
  // `awaitRead()` before writing them (`present` does not wait).
  std::uint32_t* pixels() const;
  int pitch() const;
  int width() const;
  int height() const;
  // Whether red is the pixel's third byte (bits 16-23), else its first.
  bool redInHighByte() const;

  // Waits until the server has read the last frame handed over.
  void awaitRead();
  // Hands the rectangles to the server, which shows them in the window.
  void present(const std::vector<SDL_Rect>& rects);

 private:
  struct Parts;  // the display's own types stay in the source file
  explicit SharedImage(std::unique_ptr<Parts> parts);
  std::unique_ptr<Parts> parts_;
};

}  // namespace tuvonel::window
