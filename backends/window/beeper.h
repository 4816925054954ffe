#pragma once
// The PC speaker's beep for a printed bell code: a short square wave near
// the BIOS's 896 Hz. Where there is no audio device the beep is left out.
// The device is open only while a beep plays (SDL's audio thread runs for as
// long as a device is open, even paused), so a quiet program costs no CPU;
// SDL's audio is started only at the first beep, so a quiet program leaves
// no trace of the sound library either.
#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "console/machine/frame_clock.h"

namespace tuvonel::window {

inline constexpr int kBeepHertz = 896;
inline constexpr std::chrono::milliseconds kBeepLength{150};

// A square wave of `hertz` lasting `length` at `sampleRate`, mono 16-bit.
std::vector<std::int16_t> squareWave(int sampleRate, int hertz, std::chrono::milliseconds length, std::int16_t level);

class Beeper {
 public:
  Beeper() = default;
  ~Beeper();
  Beeper(const Beeper&) = delete;
  Beeper& operator=(const Beeper&) = delete;

  void beep(TimePoint now);
  // Closes the device once the beep has played out.
  void settle(TimePoint now);
  // When settle next has something to do.
  std::optional<TimePoint> wakeTime() const { return stopAt_; }

 private:
  bool openDevice();

  bool audioTried_ = false;  // the first beep has started SDL's audio
  bool audio_ = false;       // SDL's audio subsystem is up
  SDL_AudioDeviceID device_ = 0;
  std::vector<std::int16_t> sound_;
  std::optional<TimePoint> stopAt_;
};

}  // namespace tuvonel::window
