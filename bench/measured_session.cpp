/*
 * Finds what the session's process uses while no key is sent, by reading its running totals before
 * and after one idle stretch and subtracting them.
 */
#include "measured_session.h"

#include "proc_stats.h"

namespace tuvonel::bench {

IdleOutcome measureIdle(PtySession& session, Duration length) {
  const pid_t pid = session.pid();
  const auto cpuBefore = cpuTimeOf(pid);
  const auto ticksBefore = statTimesOf(pid);
  const auto switchesBefore = contextSwitchesOf(pid);
  const std::size_t bytesBefore = session.bytesRead();
  // Started after the first readings, so their cost is not in the wall time.
  const TimePoint begun = Clock::now();
  session.readIdle(length);
  const auto cpuAfter = cpuTimeOf(pid);
  const auto ticksAfter = statTimesOf(pid);
  const auto switchesAfter = contextSwitchesOf(pid);
  const TimePoint finished = Clock::now();
  // The differences below dereference all six readings, so each must be present.
  if (!cpuBefore || !cpuAfter || !ticksBefore || !ticksAfter || !switchesBefore || !switchesAfter) {
    session.fail("cannot read its CPU time");
  }
  return IdleOutcome{
      .wall = finished - begun,
      .cpu = *cpuAfter - *cpuBefore,
      .statTicks =
          (ticksAfter->userTicks + ticksAfter->systemTicks) - (ticksBefore->userTicks + ticksBefore->systemTicks),
      .wakeups = *switchesAfter - *switchesBefore,
      .bytes = session.bytesRead() - bytesBefore,
  };
}

}  // namespace tuvonel::bench
