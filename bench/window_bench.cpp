// window_bench [--fullscreen] [--integer-scale]: tuvonel-window's own costs
// on whatever display SDL finds (make bench: a virtual X display without a
// GPU). It runs the real program in this process and types highlight moves
// at the main menu as SDL events, each when the program is about to wait:
// from one such wait to the next is the key taken, the menu redrawn and the
// frame handed to the display; then a new colour theme, which changes every
// pixel. Prints one line of figures per run:
//   startup_cpu_ms <ms> move_cpu_ms <median> move_wall_ms <median>
//   theme_cpu_ms <ms> theme_wall_ms <ms> peak_rss_mb <MB>
//   render_ms <the renderer alone> pointer_cpu_us <median CPU per pointer move into a new cell>
//   window <w>x<h> status <exit status>
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "backends/pixels/text_renderer.h"
#include "backends/window/window_host.h"
#include "backends/window/window_program.h"
#include "sdl_key_events.h"

namespace {

constexpr int kMoves = 21;

double cpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double wallMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

using tuvonel::testing::pushKeyDown;

double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The renderer's own time for one whole frame of a busy screen: what a
// changed frame cannot cost less than.
double renderMs() {
  using namespace tuvonel;
  Page page;
  for (std::size_t i = 0; i < page.cells.size(); ++i)
    page.cells[i] = Cell{static_cast<std::uint8_t>(i * 7), static_cast<std::uint8_t>(i * 13)};
  pixels::Picture picture;
  std::vector<double> times;
  for (int i = 0; i < 200; ++i) {
    const double start = cpuMs();
    pixels::renderText(page, Palette{}, CharGenerator{}, pixels::BlinkPhase::shown, picture);
    times.push_back(cpuMs() - start);
  }
  return median(times);
}

}  // namespace

int main(int argc, char** argv) {
  bool fullscreen = false;
  tuvonel::window::WindowOptions options;
  for (int i = 1; i < argc; ++i) {
    fullscreen = fullscreen || std::strcmp(argv[i], "--fullscreen") == 0;
    options.integerScale = options.integerScale || std::strcmp(argv[i], "--integer-scale") == 0;
  }
  double startupCpu = 0;
  std::vector<double> moveCpu, moveWall, pointerCpu;
  int pointerLooks = 0;
  double themeCpu = 0, themeWall = 0;
  // After the moves (which end on CHANGE FONT): back up to CHANGE COLORS,
  // open it, FIRE, and Return, which recolours the whole screen; then out.
  struct Step {
    SDL_Scancode scancode;
    SDL_Keycode symbol;
    bool measured;
  };
  const std::vector<Step> tail = {{SDL_SCANCODE_UP, SDLK_UP, false},
                                  {SDL_SCANCODE_RETURN, SDLK_RETURN, false},
                                  {SDL_SCANCODE_DOWN, SDLK_DOWN, false},
                                  {SDL_SCANCODE_RETURN, SDLK_RETURN, true}};
  std::size_t tailDone = 0;
  bool measureTheme = false;
  int looks = 0;
  double lastCpu = 0, lastWall = 0;
  int width = 0, height = 0;
  const int status = tuvonel::window::runInWindow(
      "",
      [&](tuvonel::window::WindowHost& host) {
        host.setBeforeKeyWait([&] {
          const double cpu = cpuMs(), wall = wallMs();
          const int look = looks++;
          if (look == 0) {
            startupCpu = cpu;
            if (fullscreen) {
              pushKeyDown(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT);
              return;
            }
          } else if (look > (fullscreen ? 2 : 1) && static_cast<int>(moveCpu.size()) < kMoves) {
            moveCpu.push_back(cpu - lastCpu);
            moveWall.push_back(wall - lastWall);
          } else if (static_cast<int>(moveCpu.size()) == kMoves && pointerLooks > 1 &&
                     static_cast<int>(pointerCpu.size()) < kMoves) {
            pointerCpu.push_back(cpu - lastCpu);
          } else if (measureTheme) {
            themeCpu = cpu - lastCpu;
            themeWall = wall - lastWall;
            measureTheme = false;
          }
          if (SDL_Window* window = SDL_GetWindowFromID(1)) SDL_GetWindowSize(window, &width, &height);
          if (static_cast<int>(moveCpu.size()) < kMoves) {
            // The first move only brings a first frame at this size.
            pushKeyDown(SDL_SCANCODE_DOWN, SDLK_DOWN);
          } else if (static_cast<int>(pointerCpu.size()) < kMoves) {
            // Into a new cell each time, across the text; the first only shows the cursor.
            SDL_Event motion{};
            motion.type = SDL_MOUSEMOTION;
            motion.motion.windowID = 1;
            motion.motion.x = 40 + 24 * (pointerLooks % 24);
            motion.motion.y = height / 2 + (pointerLooks / 24) * 30;
            ++pointerLooks;
            SDL_PushEvent(&motion);
          } else if (tailDone < tail.size()) {
            const Step& step = tail[tailDone++];
            pushKeyDown(step.scancode, step.symbol);
            measureTheme = step.measured;
          } else {
            pushKeyDown(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
          }
          lastCpu = cpuMs();
          lastWall = wallMs();
        });
      },
      options);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf(
      "startup_cpu_ms %.1f move_cpu_ms %.3f move_wall_ms %.3f theme_cpu_ms %.3f theme_wall_ms %.3f peak_rss_mb %.1f "
      "render_ms %.3f pointer_cpu_us %.1f window %dx%d status %d\n",
      startupCpu, median(moveCpu), median(moveWall), themeCpu, themeWall, usage.ru_maxrss / 1024.0, renderMs(),
      median(pointerCpu) * 1000, width, height, status);
  return status;
}
