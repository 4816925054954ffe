#include "console/machine/clock_text.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace tuvonel {

std::string clockTextOf(LocalTime t) {
  int seconds = (t.hour * 60 + t.minute) * 60 + t.second + (t.hundredths >= 50 ? 1 : 0);
  seconds %= 24 * 60 * 60;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return text;
}

LocalTime localTimeNow() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  return LocalTime{local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(ms / 10)};
}

}  // namespace tuvonel
