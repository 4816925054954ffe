#pragma once
// Keys pushed onto SDL's event queue as a keyboard sends them, for the
// programs that drive the window from outside (the scripted window, the
// window bench).
#include <SDL.h>

namespace tuvonel::testing {

inline SDL_Event keyEvent(Uint32 type, SDL_Scancode scancode, SDL_Keycode symbol, Uint16 mod) {
  SDL_Event event{};
  event.type = type;
  event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.scancode = scancode;
  event.key.keysym.sym = symbol;
  event.key.keysym.mod = mod;
  return event;
}

// The key going down (and held).
inline void pushKeyDown(SDL_Scancode scancode, SDL_Keycode symbol, Uint16 mod = KMOD_NONE) {
  SDL_Event event = keyEvent(SDL_KEYDOWN, scancode, symbol, mod);
  SDL_PushEvent(&event);
}

// The key going down and up again.
inline void pushKeyPress(SDL_Scancode scancode, SDL_Keycode symbol, Uint16 mod = KMOD_NONE) {
  pushKeyDown(scancode, symbol, mod);
  SDL_Event event = keyEvent(SDL_KEYUP, scancode, symbol, mod);
  SDL_PushEvent(&event);
}

}  // namespace tuvonel::testing
