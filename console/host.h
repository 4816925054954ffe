#pragma once
// What a display backend provides to the emulated machine: time, showing the
// machine's screen, keys, and the two sides of standard output.
#include <optional>
#include <string_view>

#include "console/machine/clock_text.h"
#include "console/machine/frame_clock.h"

namespace tuvonel {

struct Machine;

class Host {
 public:
  virtual ~Host() = default;

  virtual TimePoint now() = 0;
  virtual void sleepUntil(TimePoint when) = 0;
  virtual LocalTime localTime() = 0;

  // Bring the real display up to date with the machine: page 0 through the
  // palette and character generator, and any bell rung since the last call.
  // Called at frame boundaries; showing an unchanged machine costs nothing.
  virtual void present(const Machine& machine) = 0;

  // Put keys that have arrived into the machine's keyboard buffer, and what
  // the pointer did into its mouse driver (in cells), waiting for them no
  // later than `deadline` (at once when it has passed). Pointer input ends
  // the wait as a key does: the driver then says it `arrived`.
  //
  // Without a deadline the program is purely waiting: everything it drew
  // has been presented, and nothing it does can change the screen until a
  // key or the pointer arrives. The host may then sleep until one comes, or until
  // something of its own needs it: a signal it handles (resize, continue,
  // end), the deadline for a lone Esc, or a blink turn while a blinking cell
  // is shown. It may return without a key; the program then simply asks
  // again.
  virtual void collectKeys(Machine& machine, std::optional<TimePoint> deadline) = 0;

  // Standard input and standard output are both the console.
  virtual bool consoleIsInteractive() = 0;
  // Bytes for standard output when it is not the console.
  virtual void writeStandardOutput(std::string_view bytes) = 0;

  // The error stop's line, without its line ends: giving the display back
  // takes it off the screen, so a backend may repeat it where it stays.
  virtual void keepFailureLine(std::string_view /*line*/) {}
};

}  // namespace tuvonel
