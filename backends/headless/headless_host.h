#pragma once
// A scripted console without any display: keys come from a journey script,
// time is virtual and advances only when the program waits, and what would
// be shown is kept for inspection. Runs whole journeys inside a test process.
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/host.h"
#include "console/machine/machine.h"
#include "start_up/start_up.h"

namespace tuvonel {

// Thrown when the program waits for a key and the script has nothing left.
struct JourneyEnded {};

class HeadlessHost : public Host {
 public:
  using ScriptStep = std::function<void(Machine&)>;

  // Each step runs when the program waits for a key with the buffer empty.
  HeadlessHost& then(ScriptStep step);
  // Shorthand: a step that types these keys.
  HeadlessHost& type(std::initializer_list<std::string> keys);

  // What one presented frame showed.
  struct Frame {
    Page screen;
    Palette palette;
    CharGenerator glyphs;
  };

  TimePoint now() override {
    now_ += timePerLook_;
    return now_;
  }
  void sleepUntil(TimePoint when) override;
  LocalTime localTime() override { return time_; }
  void present(const Machine& machine) override;
  void collectKeys(Machine& machine, std::optional<TimePoint> deadline) override;
  bool consoleIsInteractive() override { return interactive_; }
  void writeStandardOutput(std::string_view bytes) override { standardOutput_ += bytes; }
  void keepFailureLine(std::string_view line) override { failureLine_ = line; }

  void setInteractive(bool interactive) { interactive_ = interactive; }
  void setLocalTime(LocalTime time) { time_ = time; }
  // Lets virtual time pass each time the program looks at the clock, as real
  // work would: with more than a retrace's length, every retrace wait waits.
  void setTimePerLook(std::chrono::nanoseconds step) { timePerLook_ = step; }
  // Wakes this much later than asked, as a real system's sleep does.
  void setOversleep(std::chrono::nanoseconds late) { oversleep_ = late; }

  const std::string& standardOutput() const { return standardOutput_; }
  const std::string& failureLine() const { return failureLine_; }
  // Every frame presented where something had changed, in order.
  const std::vector<Frame>& frames() const { return frames_; }
  std::uint64_t bellsHeard() const { return bells_; }
  // The deadline of every wait for keys that asked the script, in order;
  // none for a pure wait.
  const std::vector<std::optional<TimePoint>>& keyWaits() const { return keyWaits_; }

 private:
  std::deque<ScriptStep> script_;
  TimePoint now_{};
  LocalTime time_{12, 0, 0, 0};
  bool interactive_ = true;
  std::string standardOutput_;
  std::string failureLine_;
  std::vector<Frame> frames_;
  std::chrono::nanoseconds timePerLook_{0};
  std::chrono::nanoseconds oversleep_{0};
  std::uint64_t bells_ = 0;
  std::vector<std::optional<TimePoint>> keyWaits_;
};

// Runs the whole program on a fresh machine with `host`, with the start
// screen of `edition`; returns the exit code.
int runJourney(Machine& machine, HeadlessHost& host, Edition edition = Edition::terminal);

}  // namespace tuvonel
