#pragma once
// The display's frame timing in 80x25 text mode: 449 lines at 31.47 kHz give
// frames of about 14.27 ms (70 Hz); the vertical retrace flag is set for about
// 64 microseconds (two lines) at the start of each frame.
#include <time.h>

#include <chrono>

namespace tuvonel {

// steady_clock's own time, read from the same CLOCK_MONOTONIC inline: its
// now() lies in a part of the C++ runtime the program touches for nothing
// else, 64 kB more resident memory for one system call.
struct Clock {
  using duration = std::chrono::steady_clock::duration;
  using rep = duration::rep;
  using period = duration::period;
  using time_point = std::chrono::steady_clock::time_point;
  static constexpr bool is_steady = true;
  static time_point now() noexcept {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return time_point(
        std::chrono::duration_cast<duration>(std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec)));
  }
};
using TimePoint = Clock::time_point;

class FrameClock {
 public:
  static constexpr std::chrono::nanoseconds kFrame{449'000'000'000LL / 31'470};
  static constexpr std::chrono::nanoseconds kRetrace{2'000'000'000LL / 31'470};

  explicit FrameClock(TimePoint epoch = {}) : epoch_(epoch) {}

  bool inRetrace(TimePoint now) const { return phase(now) < kRetrace; }
  // The start of the first retrace after `now`.
  TimePoint nextRetrace(TimePoint now) const { return now - phase(now) + kFrame; }

 private:
  std::chrono::nanoseconds phase(TimePoint now) const {
    auto since = now - epoch_;
    auto p = std::chrono::duration_cast<std::chrono::nanoseconds>(since) % kFrame;
    return p < std::chrono::nanoseconds::zero() ? p + kFrame : p;
  }
  TimePoint epoch_;
};

}  // namespace tuvonel
