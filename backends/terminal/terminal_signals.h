#pragma once
// Signals while the program owns the terminal. Every way out by a signal
// (any signal whose default action ends a process: terminate, hang-up, quit,
// interrupt from outside, the real-time ones, a crash) first puts the
// terminal back as it was found and then dies by that same signal, so the
// exit status tells the signal. Putting it back never blocks for long: a
// terminal that takes no output loses the restore bytes, never the modes. A stop puts the terminal back too (SIGTSTP,
// and SIGTTIN and SIGTTOU, which a job gets for using a terminal it no longer has in front); the return from it and a
// change of size reach the program through a pipe it waits on, with its keys.
#include <termios.h>

#include <cstddef>
#include <string_view>

namespace tuvonel::terminal {

// The most restore bytes the way out keeps.
inline constexpr std::size_t kMaxRestoreBytes = 512;

// Keeps a copy of `restoreBytes` (at most kMaxRestoreBytes) for the way out,
// so the caller's may go. False when they are longer or the wake-up pipe
// cannot be made.
bool installTerminalSignals(int ttyFd, const termios& original, std::string_view restoreBytes);

// Run first by every rescue (the Linux console's font and map); must be
// async-signal-safe. Set before the rescue is armed.
void setTerminalRescueStep(void (*step)());

// From now on, any way out puts the terminal back first: the modes when
// they are not the ones found, and the restore bytes only once the program
// has taken the screen (nothing is written into a terminal it never took).
void armTerminalRescue();
// Said just before the program's screen is entered. `reports`: mouse
// reporting is asked for, so the way out reads and drops the reports still
// on their way (a question the terminal answers after them marks their end).
void noteScreenTaken(bool reports);
// Puts the terminal back now when armed, then disarms; async-signal-safe,
// and only the first of several callers does anything.
void rescueTerminal();

// Readable after a signal event, until drained.
int signalWakeFd();
void drainSignalWake();
struct SignalEvents {
  bool resized = false;
  bool continued = false;  // back from a stop: the terminal needs setting up again
};
// Costs no system call: presenting a frame looks every time.
SignalEvents takeSignalEvents();

}  // namespace tuvonel::terminal
