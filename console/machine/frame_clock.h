#pragma once
// The display's frame timing in 80x25 text mode: 449 lines at 31.47 kHz give
// frames of about 14.27 ms (70 Hz); the vertical retrace flag is set for about
// 64 microseconds (two lines) at the start of each frame.
#include <chrono>

namespace tuvonel {

using Clock = std::chrono::steady_clock;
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
