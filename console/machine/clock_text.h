#pragma once
// The time of day: read from the wall clock, and as hh:mm:ss rounded to the
// nearest second.
#include <string>

namespace tuvonel {

struct LocalTime {
  int hour = 0, minute = 0, second = 0, hundredths = 0;
};

// Hundredths of 50 and more round up, carrying into minutes and hours; an
// hour carried past 23 becomes 00.
std::string clockTextOf(LocalTime time);

// The wall clock's time of day in the local time zone, to the hundredth.
LocalTime localTimeNow();

}  // namespace tuvonel
