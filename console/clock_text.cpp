/*
 * Counts in seconds since midnight, so 23:59:59 with 50 hundredths gives 86400, which the modulo
 * turns into 00:00:00.
 */
#include "console/clock_text.h"

#include <cstdio>

namespace tuvonel {

std::string clockTextOf(LocalTime t) {
  int seconds = (t.hour * 60 + t.minute) * 60 + t.second + (t.hundredths >= 50 ? 1 : 0);
  seconds %= 24 * 60 * 60;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return text;
}

}  // namespace tuvonel
