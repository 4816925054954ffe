/*
 * Collects colour hints from the environment and terminfo and leaves the decision to
 * chooseColourDepth. Each probe loads the terminfo entry and frees it again, so neither depends on
 * the other having run.
 */
#include "backends/terminal/colour_probe.h"

#include <cstdlib>
#include <string>

// term.h defines macros with common names (lines, columns, bell): it comes
// last and stays in this file.
#include <curses.h>
#include <term.h>

namespace tuvonel::terminal {
namespace {

std::string_view environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

ColourDepth probeColourDepth(int ttyFd) {
  ColourHints hints;
  hints.colorTerm = environment("COLORTERM");
  hints.term = environment("TERM");
  int failure = 0;
  // With a place for the error code setupterm returns on failure; given null it would print a
  // message and exit the program.
  if (!hints.term.empty() && setupterm(nullptr, ttyFd, &failure) == OK) {
    hints.rgbFlag = tigetflag(const_cast<char*>("RGB")) > 0 || tigetflag(const_cast<char*>("Tc")) > 0;
    hints.colours = tigetnum(const_cast<char*>("colors"));
    // tigetnum also answers -2, for a name that is no number capability.
    if (hints.colours < 0) hints.colours = -1;
    del_curterm(cur_term);
    cur_term = nullptr;
  }
  return chooseColourDepth(hints);
}

bool probeBackColourErase(int ttyFd) {
  int failure = 0;
  if (environment("TERM").empty() || setupterm(nullptr, ttyFd, &failure) != OK) return false;
  const bool erasesInBackground = tigetflag(const_cast<char*>("bce")) > 0;
  del_curterm(cur_term);
  cur_term = nullptr;
  return erasesInBackground;
}

}  // namespace tuvonel::terminal
