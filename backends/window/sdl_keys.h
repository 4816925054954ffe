#pragma once
// SDL's key events as the PC's BIOS reports the keys: one character for an
// ordinary key (Return 13, Esc 27, Ctrl+A 1, ...), byte 0 and the scan code
// for an extended key (arrows, F1-F12, Alt+letters, ...). Printable text
// comes from SDL's text events, turned into code page 437.
#include <SDL.h>

#include <string>
#include <string_view>
#include <vector>

namespace tuvonel::window {

// The BIOS key of a key press, or "" when the press types text (its text
// event brings it) or the BIOS has no key for it. Named keys go by their
// place on the keyboard (scan code); letters and digits with Ctrl or Alt by
// the letter the layout puts there.
std::string biosKeyOf(const SDL_Keysym& key);

// The keys a text event types: one per character code page 437 has, the
// others left out.
std::vector<std::string> keysOfText(std::string_view utf8);

// Keys the window keeps for itself and never passes on.
bool isFullscreenToggle(const SDL_Keysym& key);  // Alt+Enter
// PrintScreen, or Ctrl+F5 for desktops that take PrintScreen for themselves.
bool isPrintScreen(const SDL_Keysym& key);

}  // namespace tuvonel::window
