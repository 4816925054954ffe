#include "backends/window/window_program.h"

#include <SDL.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "app/start_up.h"
#include "backends/window/beeper.h"
#include "backends/window/window_host.h"
#include "backends/window/window_view.h"
#include "console/machine.h"
#include "console/session.h"

namespace tuvonel::window {

WindowOptions windowOptionsFrom(int argc, char** argv) {
  WindowOptions options;
  for (int i = 1; i < argc; ++i)
    if (std::string_view(argv[i]) == "--integer-scale") options.integerScale = true;
  return options;
}

int runInWindow(const std::function<void(WindowHost&)>& prepare, const WindowOptions& options) {
  // SIGINT and SIGTERM end the program as signals do, at once: SDL would
  // only turn them into a quit event at its next look for events, which an
  // idle window does not take.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "tuvonel-window: cannot start SDL: %s\n", SDL_GetError());
    return 1;
  }
  int exitCode = 1;
  {
    std::string error;
    std::unique_ptr<WindowView> view = WindowView::open("Tuvonel", options.integerScale, &error);
    if (!view) {
      std::fprintf(stderr, "tuvonel-window: cannot open a window: %s\n", error.c_str());
    } else {
      Beeper beeper;
      WindowHost host(*view, beeper);
      if (prepare) prepare(host);
      auto machine = std::make_unique<Machine>();
      exitCode = runOnConsole(*machine, host, [] { startUp(); });
    }
  }
  SDL_Quit();
  return exitCode;
}

}  // namespace tuvonel::window
