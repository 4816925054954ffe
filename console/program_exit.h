#pragma once
// The console's side of program end and the error stop: how a failing
// operation reaches the failure handler, and how the return to the system
// leaves the program. The services themselves: system_services.h.
#include "console/system_services.h"

namespace tuvonel {

[[noreturn]] void failOperation(int number, Step step);

// How returnToSystem leaves the program: the code that runs it catches this.
struct ProgramExit {
  int exitCode;
};
// Leaves the program with `exitCode`: throws ProgramExit, or, in a build
// without exceptions, ends the process (the web host starts a new one).
[[noreturn]] void unwindToSystem(int exitCode);

}  // namespace tuvonel
