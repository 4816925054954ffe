// tuvonel: the program on the controlling terminal. Arguments are ignored.
#include <langinfo.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <exception>

#include "app/start_up.h"
#include "backends/terminal/colour_probe.h"
#include "backends/terminal/terminal_host.h"
#include "backends/terminal/tty.h"
#include "console/machine.h"
#include "console/session.h"
#include "console/system.h"

int main() {
  using namespace tuvonel;
  // Without this call the process stays in the "C" locale, and nl_langinfo would not report the
  // codeset the user's environment names.
  std::setlocale(LC_CTYPE, "");
  const bool utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;

  terminal::Tty tty;
  if (!tty.open()) {
    std::fprintf(stderr, "tuvonel: no terminal to show the screen on (/dev/tty: %s)\n", std::strerror(errno));
    return 1;
  }
  terminal::TerminalHost host(tty, terminal::probeColourDepth(tty.fd()), utf8,
                              terminal::probeBackColourErase(tty.fd()));
  Machine machine;
  int exitCode = 0;
  try {
    if (!host.start()) {
      std::fprintf(stderr, "tuvonel: cannot set up the terminal: %s\n", std::strerror(errno));
      return 1;
    }
    exitCode = runOnConsole(machine, host, [] { startUp(); });
  } catch (const ProgramExit& exit) {  // the terminal went away before the program began
    // The host restores the terminal before it throws this, with exit code 129, so the restore
    // below finds nothing started and returns at once.
    exitCode = exit.exitCode;
  } catch (const std::exception& failure) {
    // The terminal goes back before the message is written, or the text would land on the
    // program's screen and vanish with it.
    host.restore();
    std::fprintf(stderr, "tuvonel: %s\n", failure.what());
    return 70;
  }
  host.restore();
  return exitCode;
}
