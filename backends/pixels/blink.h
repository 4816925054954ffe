#pragma once
// The attribute blink of text mode: the VGA counts frames and shows blinking
// characters for 16 frames, then hides them for 16 (a 32-frame period, about
// 2.2 blinks a second at 70 Hz).
#include <cstdint>

#include "console/machine/frame_clock.h"

namespace tuvonel::pixels {

enum class BlinkPhase { shown, hidden };

inline constexpr std::int64_t kBlinkHalfPeriodFrames = 16;

inline std::int64_t frameNumberAt(TimePoint time) { return time.time_since_epoch() / FrameClock::kFrame; }

inline BlinkPhase blinkPhaseAt(TimePoint time) {
  return (frameNumberAt(time) / kBlinkHalfPeriodFrames) % 2 == 0 ? BlinkPhase::shown : BlinkPhase::hidden;
}

// The first moment after `time` at which the phase changes.
inline TimePoint nextBlinkChange(TimePoint time) {
  const std::int64_t nextHalf = frameNumberAt(time) / kBlinkHalfPeriodFrames + 1;
  return TimePoint{} + nextHalf * kBlinkHalfPeriodFrames * FrameClock::kFrame;
}

}  // namespace tuvonel::pixels
