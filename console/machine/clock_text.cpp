/*
 * Formats a time of day by way of a single count of seconds, and reads the current one from the
 * system clock.
 */
#include "console/machine/clock_text.h"

#include <cstdio>
#include <ctime>

namespace tuvonel {

std::string clockTextOf(LocalTime t) {
  int seconds = (t.hour * 60 + t.minute) * 60 + t.second + (t.hundredths >= 50 ? 1 : 0);
  // 23:59:59 with 50 hundredths counts 86400 seconds, which wraps to 0 and gives 00:00:00.
  seconds %= 24 * 60 * 60;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return text;
}

LocalTime localTimeNow() {
  // CLOCK_REALTIME directly, as system_clock reads it: see Clock.
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const std::time_t seconds = now.tv_sec;
  std::tm local{};
  localtime_r(&seconds, &local);
  return LocalTime{local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(now.tv_nsec / 10'000'000)};
}

}  // namespace tuvonel
