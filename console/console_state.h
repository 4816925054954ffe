#pragma once
// The console's own bookkeeping of the running program, apart from the
// emulated PC's state: how its clock stands to the host's, and whether the
// program worked or read the pointer since it last found the keyboard empty.
#include <chrono>

namespace tuvonel {

struct ConsoleState {
  // The machine's clock runs ahead of or behind the host's: the time the host
  // takes to show a frame is not the program's (the display reads memory at
  // no cost to it), and the slow BIOS services take time of their own.
  std::chrono::nanoseconds clockSkew{0};
  // The program called some operation other than pollKey since its last
  // look at an empty keyboard: it is working (drawing, timing, loading), so
  // an empty look waits at most to the next frame; otherwise it purely waits.
  bool busySinceLastLook = true;
  // The program asked for the pointer since its last look at the keyboard:
  // it reads what the pointer did, so events still waiting are no reason
  // to wait for more.
  bool pointerReadSinceLastLook = false;
};

}  // namespace tuvonel
