/*
 * Keeps the machine's clock as the host's time plus a skew that presenting frames adjusts.
 */
#include "console/machine_clock.h"

#include "console/console_state.h"
#include "console/host.h"

namespace tuvonel {

TimePoint machineNow(const ConsoleState& state, Host& host) { return host.now() + state.clockSkew; }

TimePoint hostTimeOf(const ConsoleState& state, TimePoint when) { return when - state.clockSkew; }

void presentFrame(Machine& machine, ConsoleState& state, Host& host) {
  const TimePoint before = host.now();
  host.present(machine);
  // Drawing from 100 to 112 ms lowers the skew by 12 ms, so machineNow still reads the same.
  state.clockSkew -= host.now() - before;
}

}  // namespace tuvonel
