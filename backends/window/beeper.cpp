#include "backends/window/beeper.h"

namespace tuvonel::window {

std::vector<std::int16_t> squareWave(int sampleRate, int hertz, std::chrono::milliseconds length, std::int16_t level) {
  const std::int64_t count = sampleRate * length.count() / 1000;
  std::vector<std::int16_t> samples(static_cast<std::size_t>(count));
  for (std::int64_t i = 0; i < count; ++i) {
    // Half periods counted from the start: even ones high, odd ones low.
    const std::int64_t halfPeriod = i * 2 * hertz / sampleRate;
    samples[static_cast<std::size_t>(i)] = halfPeriod % 2 == 0 ? level : static_cast<std::int16_t>(-level);
  }
  return samples;
}

Beeper::~Beeper() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (audio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Beeper::openDevice() {
  SDL_AudioSpec wanted{};
  wanted.freq = 48000;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = 1024;
  SDL_AudioSpec got{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
  if (device_ == 0) return false;
  if (sound_.empty()) sound_ = squareWave(got.freq, kBeepHertz, kBeepLength, 6000);
  return true;
}

void Beeper::beep(TimePoint now) {
  // Started at the first beep, not before: the sound library leaves files in
  // the home and temporary folders as soon as it starts.
  if (!audioTried_) {
    audioTried_ = true;
    audio_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  }
  if (!audio_ || (device_ == 0 && !openDevice())) return;
  SDL_ClearQueuedAudio(device_);
  SDL_QueueAudio(device_, sound_.data(), static_cast<Uint32>(sound_.size() * sizeof(std::int16_t)));
  SDL_PauseAudioDevice(device_, 0);
  // Room for the device's own buffer to drain after the queue.
  stopAt_ = now + kBeepLength + std::chrono::milliseconds(150);
}

void Beeper::settle(TimePoint now) {
  if (!stopAt_ || now < *stopAt_) return;
  if (SDL_GetQueuedAudioSize(device_) > 0) {
    stopAt_ = now + std::chrono::milliseconds(20);
    return;
  }
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  stopAt_.reset();
}

}  // namespace tuvonel::window
