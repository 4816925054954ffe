// tuvonel-window: the program in its own window, dot for dot as the VGA
// drew it. --integer-scale grows the picture by whole steps only;
// --exact-screenshots saves them 720x400, dot for dot.
#define SDL_MAIN_HANDLED
#include <algorithm>
#include <cstdlib>

#include "backends/common/launcher.h"
#include "backends/common/standard_descriptors.h"
#include "backends/find/place_start.h"
#include "backends/window/window_host.h"
#include "backends/window/window_program.h"

// Each stage may end the program with its own exit status: first the descriptors, then the command
// line, then the search or place to start at. All of this is settled before a window is opened,
// and the window's exit status becomes the program's.
int main(int argc, char** argv) {
  using namespace tuvonel;
  // This comes first because POSIX gives a newly opened file the lowest free descriptor: with
  // descriptor 2 closed, a file or socket opened later could become standard error and receive its
  // messages.
  if (!launch::openClosedStandardDescriptors()) return 1;
  // The same flag texts are looked up again through `given` below, so a renamed flag has to change
  // in both places.
  static constexpr launch::OwnOption kOptions[] = {
      {.flag = "--integer-scale", .help = "grow the picture by whole steps only, every dot the same size"},
      {.flag = "--exact-screenshots", .help = "save screenshots dot for dot, 720x400"},
  };
  const launch::ProgramInfo program{.name = "tuvonel-window",
                                    .shownOn = "in a window, dot for dot as a VGA drew it",
                                    .extraKeys =
                                        "  Alt+Enter       full screen on and off\n"
                                        "  PrintScreen, Ctrl+F5\n"
                                        "                  save a PNG of the screen, 4:3 as shown (720x400 with\n"
                                        "                  --exact-screenshots), in the first of these that\n"
                                        "                  can be written: $XDG_PICTURES_DIR (or the desktop's\n"
                                        "                  user-dirs.dirs), ~/Pictures, the folder started in,\n"
                                        "                  home; never the library folder\n"
                                        "  Ctrl+F6         copy the screen's text\n"
                                        "  Ctrl+F7         in the viewer, copy the whole file's text\n"
                                        "  Shift+drag      copy the text of the cells dragged over\n",
                                    .options = kOptions};
  const launch::Launch launch = launch::prepareLaunch(argc, argv, program, std::getenv("TUVONEL_LIBRARY"));
  // The test is whether a status is present, not what it is, so a status of 0 ends the program
  // here too.
  if (launch.exitNow) return *launch.exitNow;
  const find::PlaceStart place = find::prepareFindOrPlace(program.name, launch.library, launch.findWords, launch.place);
  if (place.exitNow) return *place.exitNow;
  window::WindowOptions options;
  auto given = [&](const char* flag) {
    return std::find(launch.flags.begin(), launch.flags.end(), flag) != launch.flags.end();
  };
  options.integerScale = given("--integer-scale");
  options.exactScreenshots = given("--exact-screenshots");
  // The callback holds `place` and `launch` by reference, which is sound because runInWindow calls
  // it before the program starts and returns only at the end. When no window opens it is not
  // called.
  return window::runInWindow(
      launch.library,
      [&](window::WindowHost& host) {
        host.typeForUser(place.keys);
        host.findIn(launch.library);
      },
      options);
}
