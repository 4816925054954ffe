#pragma once
// hh:mm:ss of a time of day, rounded to the nearest second.
#include <string>

namespace tuvonel {

struct LocalTime {
  int hour = 0, minute = 0, second = 0, hundredths = 0;
};

// Hundredths of 50 and more round up, carrying into minutes and hours; an
// hour carried past 23 becomes 00.
std::string clockTextOf(LocalTime time);

}  // namespace tuvonel
