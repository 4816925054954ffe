// The /proc parsers: a misread field would turn every CPU or memory figure
// into zero or garbage without any error.
#include "bench/proc_stats.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace tuvonel::bench {
namespace {

struct StatCase {
  const char* name;
  const char* line;
  std::optional<StatTimes> expected;
};

TEST(ParseStatTimes, ReadsUtimeAndStimeAfterTheCommandName) {
  const StatCase cases[] = {
      {"plain name", "812 (tuvonel) S 1 812 812 34816 812 4194304 120 0 0 0 15 7 0 0 20 0 1 0 99 1000 200",
       StatTimes{15, 7}},
      // A program may call itself anything, brackets and spaces included.
      {"name with ') (' and spaces", "9 (a) R (b c) S 1 9 9 0 -1 4194560 5 0 0 0 123456 42 0 0 20 0 1 0 5 1 1",
       StatTimes{123456, 42}},
      {"cut short before stime", "9 (x) S 1 9 9 0 -1 4194560 5 0 0 0 12", std::nullopt},
      {"no command name", "9 x S 1 9 9 0 -1 4194560 5 0 0 0 12 3", std::nullopt},
      {"empty (the process is gone)", "", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto got = parseStatTimes(c.line);
    ASSERT_EQ(got.has_value(), c.expected.has_value());
    if (got) {
      EXPECT_EQ(got->userTicks, c.expected->userTicks);
      EXPECT_EQ(got->systemTicks, c.expected->systemTicks);
    }
  }
}

TEST(ParseStatusNumber, FindsTheWholeKeyInTheKernelsLayout) {
  const std::string status =
      "Name:\tless\nVmPeak:\t    9000 kB\nVmHWMish:\t 1 kB\nVmHWM:\t    2108 kB\nVmRSS:\t    2000 kB\n"
      "voluntary_ctxt_switches:\t57\nnonvoluntary_ctxt_switches:\t3\n";
  struct Case {
    const char* key;
    const char* unit;
    std::optional<long long> expected;
  };
  const Case cases[] = {
      {"VmHWM", "kB", 2108},
      {"VmPeak", "kB", 9000},
      {"VmSwap", "kB", std::nullopt},
      {"VmHWM", "", std::nullopt},  // a size where a count was asked for
      {"voluntary_ctxt_switches", "", 57},
      {"nonvoluntary_ctxt_switches", "", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(parseStatusNumber(status, c.key, c.unit), c.expected);
  }
}

// smaps_rollup pads with spaces, and its Pss_* lines start with the key.
TEST(ParseStatusNumber, ReadsPssFromSmapsRollup) {
  const std::string rollup =
      "55d0-7ffd ---p 00000000 00:00 0                          [rollup]\n"
      "Rss:                4520 kB\nPss_Dirty:            980 kB\nPss:                1072 kB\n"
      "Pss_Anon:             640 kB\n";
  EXPECT_EQ(parseStatusNumber(rollup, "Pss", "kB"), 1072);
  EXPECT_EQ(parseStatusNumber(rollup, "Rss", "kB"), 4520);
}

// The same parsers on this very process, as the kernel writes it today.
TEST(ProcStats, ReadTheRunningProcess) {
  const auto times = statTimesOf(getpid());
  ASSERT_TRUE(times.has_value());
  const auto peak = peakRssKbOf(getpid());
  ASSERT_TRUE(peak.has_value());
  EXPECT_GT(*peak, 0);
  const auto pss = pssKbOf(getpid());
  ASSERT_TRUE(pss.has_value());
  EXPECT_GT(*pss, 0);
  EXPECT_LE(*pss, *peak);
  EXPECT_TRUE(cpuTimeOf(getpid()).has_value());
  EXPECT_TRUE(contextSwitchesOf(getpid()).has_value());
}

}  // namespace
}  // namespace tuvonel::bench
