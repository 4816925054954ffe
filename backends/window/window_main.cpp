// tuvonel-window: the program in its own window, dot for dot as the VGA
// drew it. Takes no arguments; reads its files from the current folder.
#define SDL_MAIN_HANDLED
#include "backends/window/window_program.h"

int main() { return tuvonel::window::runInWindow(); }
