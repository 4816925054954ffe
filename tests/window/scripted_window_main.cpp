// scripted-window STEP...: tuvonel-window driven by a script, for tests.
// Each argument is one step, typed as real SDL events each time the program
// is about to wait for a key: comma-separated events such as
//   esc  return  up  down  printscreen  ctrl+f5  ctrl+f  ctrl+g  alt+enter  quit  text:abc
//   type:abc (each letter's key press, then its text, as a keyboard types it)
//   click:ROW:COLUMN  rightclick:ROW:COLUMN  tap:ROW:COLUMN  wheel:STEPS
// (a click or a tap in the middle of that text cell; wheel steps + toward
// the user)
// A first argument --exact-screenshots saves screenshots dot for dot.
// When the script has run out and the program waits again, it ends with
// status 3; when the program ends with steps left over, the status is 4. So
// status 0 says every step was typed at a wait of its own and the program
// then ended by itself: keys lost on the way would have shifted the script.
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <deque>
#include <string>

#include "backends/window/screen_geometry.h"
#include "backends/window/window_host.h"
#include "backends/window/window_program.h"
#include "console/program_exit.h"
#include "sdl_key_events.h"

namespace {

constexpr int kScriptRanOut = 3;
constexpr int kStepsLeftOver = 4;

using tuvonel::testing::pushKeyPress;

// The middle of a text cell in the window's pixels, where the picture is now.
SDL_Point cellMiddle(int row, int column) {
  SDL_Window* window = SDL_GetWindowFromID(1);
  int width = 0, height = 0;
  SDL_GetWindowSize(window, &width, &height);
  const tuvonel::window::Area area = tuvonel::window::screenAreaIn(width, height);
  return SDL_Point{area.x + (2 * column - 1) * area.width / 160, area.y + (2 * row - 1) * area.height / 50};
}

void pushClick(Uint8 button, int row, int column) {
  const SDL_Point at = cellMiddle(row, column);
  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.x = at.x;
    event.button.y = at.y;
    SDL_PushEvent(&event);
  }
}

void pushTap(int row, int column) {
  int width = 0, height = 0;
  SDL_GetWindowSize(SDL_GetWindowFromID(1), &width, &height);
  const SDL_Point at = cellMiddle(row, column);
  for (Uint32 type : {SDL_FINGERDOWN, SDL_FINGERUP}) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = 1;
    event.tfinger.x = static_cast<float>(at.x) / width;
    event.tfinger.y = static_cast<float>(at.y) / height;
    SDL_PushEvent(&event);
  }
}

bool pushPointerEvent(const std::string& name) {
  int row = 0, column = 0, steps = 0;
  if (std::sscanf(name.c_str(), "click:%d:%d", &row, &column) == 2) {
    pushClick(SDL_BUTTON_LEFT, row, column);
  } else if (std::sscanf(name.c_str(), "rightclick:%d:%d", &row, &column) == 2) {
    pushClick(SDL_BUTTON_RIGHT, row, column);
  } else if (std::sscanf(name.c_str(), "tap:%d:%d", &row, &column) == 2) {
    pushTap(row, column);
  } else if (std::sscanf(name.c_str(), "wheel:%d", &steps) == 1) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = -steps;
    SDL_PushEvent(&event);
  } else {
    return false;
  }
  return true;
}

bool pushEvent(const std::string& name) {
  if (pushPointerEvent(name)) return true;
  if (name == "esc") {
    pushKeyPress(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
  } else if (name == "return") {
    pushKeyPress(SDL_SCANCODE_RETURN, SDLK_RETURN);
  } else if (name == "up") {
    pushKeyPress(SDL_SCANCODE_UP, SDLK_UP);
  } else if (name == "down") {
    pushKeyPress(SDL_SCANCODE_DOWN, SDLK_DOWN);
  } else if (name == "printscreen") {
    pushKeyPress(SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN);
  } else if (name == "ctrl+f5") {
    pushKeyPress(SDL_SCANCODE_F5, SDLK_F5, KMOD_LCTRL);
  } else if (name == "ctrl+f") {
    pushKeyPress(SDL_SCANCODE_F, SDLK_f, KMOD_LCTRL);
  } else if (name == "ctrl+g") {
    pushKeyPress(SDL_SCANCODE_G, SDLK_g, KMOD_LCTRL);
  } else if (name == "alt+enter") {
    pushKeyPress(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT);
  } else if (name == "quit") {
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
  } else if (name.rfind("type:", 0) == 0) {
    for (const char c : name.substr(5)) {
      const auto symbol = static_cast<SDL_Keycode>(c);
      pushKeyPress(SDL_GetScancodeFromKey(symbol), symbol);
      SDL_Event event{};
      event.type = SDL_TEXTINPUT;
      event.text.text[0] = c;
      SDL_PushEvent(&event);
    }
  } else if (name.rfind("text:", 0) == 0) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::strncpy(event.text.text, name.c_str() + 5, sizeof event.text.text - 1);
    SDL_PushEvent(&event);
  } else {
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::deque<std::string> steps(argv + 1, argv + argc);
  tuvonel::window::WindowOptions options;
  if (!steps.empty() && steps.front() == "--exact-screenshots") {
    options.exactScreenshots = true;
    steps.pop_front();
  }
  const int status = tuvonel::window::runInWindow(
      "",
      [&steps](tuvonel::window::WindowHost& host) {
        host.setBeforeKeyWait([&steps] {
          if (steps.empty()) throw tuvonel::ProgramExit{kScriptRanOut};
          std::string step = steps.front() + ",";
          steps.pop_front();
          for (std::size_t start = 0, comma; (comma = step.find(',', start)) != std::string::npos; start = comma + 1) {
            const std::string name = step.substr(start, comma - start);
            if (!name.empty() && !pushEvent(name)) {
              std::fprintf(stderr, "scripted-window: unknown event %s\n", name.c_str());
              throw tuvonel::ProgramExit{2};
            }
          }
        });
      },
      options);
  return status == 0 && !steps.empty() ? kStepsLeftOver : status;
}
