#pragma once
// The system services the program's error stop and program end are built
// of; part of the program's interface, which console.h gathers.
#include <string_view>

#include "console/machine/failures.h"  // failureText
#include "console/step.h"

namespace tuvonel {

// The system services the error stop is built of. A failing operation calls
// the failure handler with its failure number and the calling step.
using FailureHandler = void (*)(int number, Step step);
void setFailureHandler(FailureHandler handler);
// Standard input and standard output are both the console.
bool consoleIsInteractive();
// Writes through standard output: onto the screen at the print position,
// keeping the colours already there, when it is the console.
void writeStandardOutput(std::string_view text);
// Hands the failure line to the display, to repeat once it is given back.
void keepFailureLine(std::string_view line);
// The short fixed pause before the key prompt.
void idleCountdown();
void flushKeyboard();
void waitForKey();  // not echoed
void closeAllFiles();
// Restores the display when the program changed its state, then returns to
// the system with `exitCode`.
[[noreturn]] void returnToSystem(int exitCode);

}  // namespace tuvonel
