#pragma once
// Finds the colour depth of the terminal on `ttyFd` from the environment and
// its terminfo entry.
#include "backends/terminal/colour.h"

namespace tuvonel::terminal {

ColourDepth probeColourDepth(int ttyFd);
// The terminal erases in the current background colour (terminfo's bce).
bool probeBackColourErase(int ttyFd);

}  // namespace tuvonel::terminal
