// The bound machine, host and console state, and the run of a program on them.
#include "console/session.h"

#include <memory>
#include <new>

#include "console/machine/failures.h"
#include "console/program_exit.h"

namespace tuvonel {
namespace {

Machine* boundMachine = nullptr;
Host* boundHost = nullptr;
ConsoleState* boundState = nullptr;

// Kept from the start so that the error stop finds memory when it has run
// out: whatever the way out needs (the frame shown last, the key wait) is
// allocated from what this gives back.
constexpr std::size_t kEmergencyReserve = 64 * 1024;
std::unique_ptr<char[]> emergencyReserve;

// Zeroed, so the pages are really there; without room for it, no reserve.
void takeEmergencyReserve() {
  if (emergencyReserve) return;
#if __cpp_exceptions
  try {
    emergencyReserve = std::make_unique<char[]>(kEmergencyReserve);
  } catch (const std::bad_alloc&) {}
#else
  emergencyReserve.reset(new (std::nothrow) char[kEmergencyReserve]());
#endif
}

}  // namespace

Machine& currentMachine() { return *boundMachine; }
Host& currentHost() { return *boundHost; }
ConsoleState& currentConsoleState() { return *boundState; }

int runOnConsole(Machine& machine, Host& host, const std::function<void()>& program) {
  Machine* outerMachine = boundMachine;
  Host* outerHost = boundHost;
  ConsoleState* outerState = boundState;
  ConsoleState state;
  boundMachine = &machine;
  boundHost = &host;
  boundState = &state;
  auto unbind = [&] {
    boundMachine = outerMachine;
    boundHost = outerHost;
    boundState = outerState;
  };
  takeEmergencyReserve();
  int exitCode = 0;
#if !__cpp_exceptions
  program();  // it ends the process through unwindToSystem
#else
  try {
    program();
  } catch (const ProgramExit& exit) {
    exitCode = exit.exitCode;
  } catch (const std::bad_alloc&) {
    // A store that cannot be created (or memory gone anywhere else): the
    // run-time's "Out of memory", shown with the memory kept for it.
    emergencyReserve.reset();
    exitCode = 255;
    try {
      failOperation(failure::kOutOfMemory, Step::current());
    } catch (const ProgramExit& exit) {
      exitCode = exit.exitCode;
    } catch (const std::bad_alloc&) {
      // Still none: the program ends as the error stop ends it, unshown.
    }
  } catch (...) {
    unbind();
    throw;
  }
#endif
  unbind();
  return exitCode;
}

}  // namespace tuvonel
