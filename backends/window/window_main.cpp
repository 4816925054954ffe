// tuvonel-window: the program in its own window, dot for dot as the VGA
// drew it. Reads its files from the current folder. --integer-scale grows
// the picture by whole steps only; other arguments are ignored.
#define SDL_MAIN_HANDLED
#include "backends/window/window_program.h"

int main(int argc, char** argv) {
  return tuvonel::window::runInWindow({}, tuvonel::window::windowOptionsFrom(argc, argv));
}
