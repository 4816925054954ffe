// tuvonel-window: the program in its own window, dot for dot as the VGA
// drew it. --integer-scale grows the picture by whole steps only.
#define SDL_MAIN_HANDLED
#include <algorithm>
#include <cstdlib>

#include "backends/common/launcher.h"
#include "backends/common/standard_descriptors.h"
#include "backends/find/place_start.h"
#include "backends/window/window_host.h"
#include "backends/window/window_program.h"

int main(int argc, char** argv) {
  using namespace tuvonel;
  if (!launch::openClosedStandardDescriptors()) return 1;
  static constexpr launch::OwnOption kOptions[] = {
      {.flag = "--integer-scale", .help = "grow the picture by whole steps only, every dot the same size"},
  };
  const launch::ProgramInfo program{.name = "tuvonel-window",
                                    .shownOn = "in a window, dot for dot as a VGA drew it",
                                    .extraKeys =
                                        "  Alt+Enter       full screen on and off\n"
                                        "  PrintScreen     save a PNG of the screen in the current folder\n",
                                    .options = kOptions};
  const launch::Launch launch = launch::prepareLaunch(argc, argv, program, std::getenv("TUVONEL_LIBRARY"));
  if (launch.exitNow) return *launch.exitNow;
  const find::PlaceStart place = find::prepareFindOrPlace(program.name, launch.library, launch.findWords, launch.place);
  if (place.exitNow) return *place.exitNow;
  window::WindowOptions options;
  options.integerScale = std::find(launch.flags.begin(), launch.flags.end(), "--integer-scale") != launch.flags.end();
  return window::runInWindow(
      launch.library,
      [&](window::WindowHost& host) {
        host.typeForUser(place.keys);
        host.findIn(launch.library);
      },
      options);
}
