#pragma once
// Time as the emulated machine sees it, and presenting frames without the
// host's drawing time counting against the program.
#include "console/machine/frame_clock.h"

namespace tuvonel {

struct ConsoleState;
struct Machine;
class Host;

TimePoint machineNow(const ConsoleState& state, Host& host);
// The host's time at which the machine's clock shows `when`.
TimePoint hostTimeOf(const ConsoleState& state, TimePoint when);
// Shows the machine; the host's time for it is not the program's.
void presentFrame(Machine& machine, ConsoleState& state, Host& host);

// What one call of the BIOS font loader costs the program: about ten fit in
// a retrace, so a whole font takes some 25 frames, well under half a second.
inline constexpr std::chrono::nanoseconds kGlyphLoadTime{6000};

}  // namespace tuvonel
