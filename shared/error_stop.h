#pragma once
// The error stop: where every failing console or file operation ends the
// program, with the failure text and the address of the calling step.
#include <string>

#include "console/console.h"

namespace tuvonel {

// Shows the failure, waits for a key when the console is interactive and
// ends the program with exit code 255.
[[noreturn]] void errorStop(int number, Step step);

// Makes errorStop the end of every failing console or file operation.
void installErrorStop();

// "SSSS:OOOO": the first group the same for the whole run, the second one
// distinct for each place in the program that calls a failing operation.
std::string stepAddress(Step step);

}  // namespace tuvonel
