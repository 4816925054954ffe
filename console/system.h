#pragma once
// The system services behind program end and the error stop: console output,
// the keyboard flush and wait, and the return to the system.
#include <string_view>

#include "console/console.h"

namespace tuvonel {

// Who ends the program when an operation fails: the program's error stop.
using FailureHandler = void (*)(int number, Step step);
void setFailureHandler(FailureHandler handler);
[[noreturn]] void failOperation(int number, Step step);

// Standard input and standard output are both the console.
bool consoleIsInteractive();
// Writes through standard output: onto the screen at the print position,
// keeping the colours already there, when it is the console.
void writeStandardOutput(std::string_view text);
// The short fixed pause before the key prompt.
void idleCountdown();
void flushKeyboard();
void waitForKey();  // not echoed
void closeAllFiles();
// Restores the display when the program changed its state, then returns to
// the system with `exitCode`.
[[noreturn]] void returnToSystem(int exitCode);

// How returnToSystem leaves the program: the code that runs it catches this.
struct ProgramExit {
  int exitCode;
};
// Leaves the program with `exitCode`: throws ProgramExit, or, in a build
// without exceptions, ends the process (the web host starts a new one).
[[noreturn]] void unwindToSystem(int exitCode);

}  // namespace tuvonel
