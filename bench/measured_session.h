#pragma once
// The pty session as the benchmarks use it (tests/support's, with its
// deadlines and its answers to the program's queries), and the one figure
// only the benchmarks take: what a program costs while nothing happens.
#include <chrono>

#include "pty_session.h"

namespace tuvonel::bench {

using std::chrono::milliseconds;
using terminal::testing::Clock;
using terminal::testing::Duration;
using terminal::testing::EndOutcome;
using terminal::testing::Key;
using terminal::testing::KeyOutcome;
using terminal::testing::Launch;
using terminal::testing::PtySession;
using terminal::testing::TimePoint;
using BenchError = terminal::testing::PtyError;

struct IdleOutcome {
  Duration wall{};
  std::chrono::nanoseconds cpu{};  // from the process's CPU-time clock
  long long statTicks = 0;         // utime + stime from /proc/<pid>/stat
  long long wakeups = 0;           // context switches meanwhile
  std::size_t bytes = 0;           // written while idle
};

// Reads for `length` while measuring the CPU the program uses.
IdleOutcome measureIdle(PtySession& session, Duration length);

}  // namespace tuvonel::bench
