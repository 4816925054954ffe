#include "backends/headless/headless_host.h"

#include "console/session.h"
#include "start_up/start_up.h"

namespace tuvonel {

HeadlessHost& HeadlessHost::then(ScriptStep step) {
  script_.push_back(std::move(step));
  return *this;
}

HeadlessHost& HeadlessHost::type(std::initializer_list<std::string> keys) {
  std::vector<std::string> copy(keys);
  return then([copy](Machine& m) {
    for (const std::string& key : copy) m.keyboard.push(key);
  });
}

void HeadlessHost::sleepUntil(TimePoint when) {
  if (when > now_) now_ = when + oversleep_;
}

void HeadlessHost::present(const Machine& machine) {
  bells_ = machine.bells;
  const bool changed = frames_.empty() || !(frames_.back().screen == machine.screen()) ||
                       !(frames_.back().palette == machine.palette) || !(frames_.back().glyphs == machine.glyphs);
  if (changed) frames_.push_back(Frame{machine.screen(), machine.palette, machine.glyphs});
}

void HeadlessHost::collectKeys(Machine& machine, std::optional<TimePoint> deadline) {
  // Only a wait that may block asks the script, and only with the buffer
  // empty: a look at the keyboard (or a flush) never consumes a step.
  const bool mayWait = !deadline || *deadline > now_;
  if (!mayWait || !machine.keyboard.empty()) return;
  keyWaits_.push_back(deadline);
  if (script_.empty()) throw JourneyEnded{};
  ScriptStep step = std::move(script_.front());
  script_.pop_front();
  step(machine);
  // A pure wait lasts until the step's keys, which come at once; a paced
  // one until its deadline.
  if (deadline) sleepUntil(*deadline);
}

int runJourney(Machine& machine, HeadlessHost& host, Edition edition) {
  return runOnConsole(machine, host, [edition] { startUp(edition); });
}

}  // namespace tuvonel
