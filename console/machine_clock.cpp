#include "console/machine_clock.h"

#include "console/host.h"
#include "console/machine/machine.h"

namespace tuvonel {

TimePoint machineNow(Machine& machine, Host& host) { return host.now() + machine.clockSkew; }

TimePoint hostTimeOf(const Machine& machine, TimePoint when) { return when - machine.clockSkew; }

void presentFrame(Machine& machine, Host& host) {
  const TimePoint before = host.now();
  host.present(machine);
  machine.clockSkew -= host.now() - before;
}

}  // namespace tuvonel
