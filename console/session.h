#pragma once
// Binds a machine and its host for the console operations and runs a
// program on them until it returns to the system.
#include <functional>

#include "console/console_state.h"

namespace tuvonel {

struct Machine;
class Host;

// Runs `program` with the console operations working on `machine`, shown
// and fed by `host`. Returns the exit code the program ended with.
int runOnConsole(Machine& machine, Host& host, const std::function<void()>& program);

// The machine and host of the running program, and the console's own state
// of that run (only valid inside runOnConsole).
Machine& currentMachine();
Host& currentHost();
ConsoleState& currentConsoleState();

}  // namespace tuvonel
