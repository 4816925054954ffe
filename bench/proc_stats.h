#pragma once
// What /proc and the kernel tell about another process: CPU time and peak
// resident memory. The parsers are separate so they can be checked on text.
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace tuvonel::bench {

struct StatTimes {
  long long userTicks = 0, systemTicks = 0;  // in clock ticks (sysconf(_SC_CLK_TCK))
};

// utime and stime, fields 14 and 15 of a /proc/<pid>/stat line. The command
// name (field 2) may itself hold spaces and parentheses, so fields are
// counted from the last ')'.
std::optional<StatTimes> parseStatTimes(std::string_view statLine);

// The number of a "Key:\t  1234 kB" line of /proc/<pid>/status, when it is
// followed by `unit` (nothing for a count).
std::optional<long long> parseStatusNumber(std::string_view status, std::string_view key, std::string_view unit);

// Empty when the file cannot be read (the process is gone).
std::string readProcFile(const std::string& path);

std::optional<StatTimes> statTimesOf(pid_t pid);
std::optional<long long> peakRssKbOf(pid_t pid);  // VmHWM
// The proportional set size: its private pages whole, each shared page
// divided among the processes that map it (smaps_rollup's Pss).
std::optional<long long> pssKbOf(pid_t pid);
// Voluntary and forced context switches of all its threads: how often it
// woke up, which is what an idle program costs.
std::optional<long long> contextSwitchesOf(pid_t pid);
// CPU time of the whole process (all threads) from its CPU-time clock, to
// the nanosecond: /proc's ticks are 10 ms, too coarse for 0.1 % over 5 s.
std::optional<std::chrono::nanoseconds> cpuTimeOf(pid_t pid);

}  // namespace tuvonel::bench
