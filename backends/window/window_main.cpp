// tuvonel-window: the program in its own window, dot for dot as the VGA
// drew it.
#define SDL_MAIN_HANDLED
#include <cstdlib>

#include "backends/common/launcher.h"
#include "backends/window/window_program.h"

int main(int argc, char** argv) {
  using namespace tuvonel;
  const launch::ProgramInfo program{
      .name = "tuvonel-window",
      .shownOn = "in a window, dot for dot as a VGA drew it",
      .extraKeys = "  Alt+Enter       full screen on and off\n"
                   "  PrintScreen     save a PNG of the screen in the current folder\n"};
  const launch::Launch launch = launch::prepareLaunch(argc, argv, program, std::getenv("TUVONEL_LIBRARY"));
  if (launch.exitNow) return *launch.exitNow;
  return window::runInWindow(launch.library);
}
