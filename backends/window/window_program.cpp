#include "backends/window/window_program.h"

#include <SDL.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "backends/common/quoted_text.h"
#include "backends/pixels/screenshot_name.h"
#include "backends/window/beeper.h"
#include "backends/window/window_host.h"
#include "backends/window/window_view.h"
#include "console/machine/machine.h"
#include "console/session.h"
#include "start_up/start_up.h"

namespace tuvonel::window {
namespace {

constexpr const char* kNoDisplay =
    "tuvonel-window: no display: set DISPLAY or WAYLAND_DISPLAY, or run in a terminal with tuvonel\n";

bool setAndNotEmpty(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// With no display SDL falls back to drivers that show nothing, and the
// program would wait unseen for keys that never come. Those drivers stay
// for whoever names one (tests do).
bool driverNamed() { return setAndNotEmpty("SDL_VIDEODRIVER"); }
bool displayNamed() { return setAndNotEmpty("DISPLAY") || setAndNotEmpty("WAYLAND_DISPLAY"); }

bool sdlFellBackToAnInvisibleDriver() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return !driverNamed() && driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

std::string environmentValue(const char* name) {
  const char* value = std::getenv(name);
  return std::string(name) + "=" + (value ? launch::shellQuoted(value) : std::string());
}

}  // namespace

int runInWindow(const std::string& libraryFolder, const std::function<void(WindowHost&)>& prepare,
                const WindowOptions& options) {
  // SIGINT and SIGTERM end the program as signals do, at once: SDL would
  // only turn them into a quit event at its next look for events, which an
  // idle window does not take.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (!driverNamed() && !displayNamed()) {
    std::fputs(kNoDisplay, stderr);
    return 1;
  }
  // Under a file-size limit a write fails with EFBIG, to be reported, instead
  // of ending the program (a screenshot, the sound server's shared memory).
  std::signal(SIGXFSZ, SIG_IGN);
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "tuvonel-window: cannot start SDL: %s\n", launch::withoutControls(SDL_GetError()).c_str());
    return 1;
  }
  if (sdlFellBackToAnInvisibleDriver()) {
    SDL_Quit();
    std::fprintf(stderr, "tuvonel-window: cannot reach the display (%s, %s); or run in a terminal with tuvonel\n",
                 environmentValue("DISPLAY").c_str(), environmentValue("WAYLAND_DISPLAY").c_str());
    return 1;
  }
  int exitCode = 1;
  std::string failureLine, failedFile;
  {
    std::string error;
    std::unique_ptr<WindowView> view = WindowView::open(std::string(kWindowTitle), options.integerScale, &error);
    if (!view) {
      std::fprintf(stderr, "tuvonel-window: cannot open a window: %s\n", launch::withoutControls(error).c_str());
    } else {
      Beeper beeper;
      WindowHost host(*view, beeper);
      // Pictures go where the user looks for them, never into the library.
      // (No library folder named: the program reads the current folder.)
      std::error_code ignored;
      const std::filesystem::path here = std::filesystem::current_path(ignored);
      host.setScreenshotPlaces(
          pixels::screenshotPlacesNow(here, libraryFolder.empty() ? here : std::filesystem::path(libraryFolder)));
      host.setExactScreenshots(options.exactScreenshots);
      if (prepare) prepare(host);
      auto machine = std::make_unique<Machine>();
      machine->file.setFolder(libraryFolder);
      exitCode = runOnConsole(*machine, host, [] { startUp(Edition::window); });
      failureLine = host.failureLine();
      failedFile = launch::failedFileLine("tuvonel-window", machine->file.failedName(), libraryFolder);
    }
  }
  SDL_Quit();
  if (!failureLine.empty()) std::fprintf(stderr, "tuvonel-window: %s\n%s", failureLine.c_str(), failedFile.c_str());
  return exitCode;
}

}  // namespace tuvonel::window
