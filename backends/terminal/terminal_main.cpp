// tuvonel: the program on the controlling terminal. --pixels shows the screen
// as pictures where the terminal can, --text as text; --no-mouse leaves the
// mouse to the terminal.
#include <langinfo.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "backends/common/launcher.h"
#include "backends/common/quoted_text.h"
#include "backends/common/standard_descriptors.h"
#include "backends/find/place_start.h"
#include "backends/terminal/colour_probe.h"
#include "backends/terminal/display_choice.h"
#include "backends/terminal/linux_console/vt_console.h"
#include "backends/terminal/terminal_host.h"
#include "backends/terminal/tty.h"
#include "console/machine/machine.h"
#include "console/program_exit.h"
#include "console/session.h"
#include "start_up/start_up.h"

// Runs in stages that depend on their order: settle the options, open the terminal and choose how
// to draw on it, hand the host all it needs, then start it, run the program and give the terminal
// back. The return value is 1 when set-up fails, 70 for an exception, otherwise the code the
// launcher or the program gives.
int main(int argc, char** argv) {
  using namespace tuvonel;
  // A new descriptor takes the lowest free number, so with standard error closed the terminal
  // opened below could become descriptor 2 and receive the error text.
  if (!launch::openClosedStandardDescriptors()) return 1;
  static constexpr launch::OwnOption kOptions[] = {
      {.flag = "--pixels", .help = "show the screen as pictures where the terminal can (sixel, kitty)"},
      {.flag = "--text",
       .help = "show the screen as text (the default); on the Linux console\n"
               "                  in the program's own fonts and colours"},
      {.flag = "--no-mouse", .help = "leave the mouse to the terminal (its own text selection)"},
  };
  const launch::ProgramInfo program{
      .name = "tuvonel",
      .shownOn = "on the terminal",
      .extraKeys =
          "  Ctrl+F6         copy the screen's text to the terminal's clipboard (OSC 52:\n"
          "                  kitty, tmux with set-clipboard, xterm with its window ops)\n"
          "  Ctrl+F7         in the viewer, copy the whole file's text the same way\n"
          "  Shift+drag      select with the terminal's own selection\n",
      .options = kOptions};
  const launch::Launch launch = launch::prepareLaunch(argc, argv, program, std::getenv("TUVONEL_LIBRARY"));
  if (launch.exitNow) return *launch.exitNow;
  const find::PlaceStart place = find::prepareFindOrPlace(program.name, launch.library, launch.findWords, launch.place);
  if (place.exitNow) return *place.exitNow;

  // Until this call the C locale is in force and nl_langinfo would report its character set, not
  // the user's. Only LC_CTYPE changes, so number formats stay as they were.
  std::setlocale(LC_CTYPE, "");
  const bool utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;

  terminal::Tty tty;
  if (!tty.open()) {
    std::fprintf(stderr, "tuvonel: no terminal to show the screen on (/dev/tty: %s)\n", std::strerror(errno));
    return 1;
  }
  const terminal::DisplayChoice display = terminal::chooseDisplay(launch.flags, std::getenv("TUVONEL_DISPLAY"));
  std::fputs(terminal::displayValueWarning(std::getenv("TUVONEL_DISPLAY")).c_str(), stderr);
  std::fputs(terminal::mouseValueWarning(std::getenv("TUVONEL_MOUSE")).c_str(), stderr);
  // On the Linux console the program's own fonts and palette, where it may.
  auto linuxConsole = terminal::VtConsole::open(tty.fd(), std::getenv("TERM"));
  // A Linux console that was opened settles the depth by itself; the terminal is asked only
  // without one.
  const terminal::ColourDepth depth =
      linuxConsole ? terminal::ColourDepth::consolePalette : terminal::probeColourDepth(tty.fd());
  terminal::TerminalHost host(tty, depth, utf8, display, terminal::probeBackColourErase(tty.fd()),
                              terminal::mouseWanted(launch.flags, std::getenv("TUVONEL_MOUSE")));
  // Must come before start, which takes the leaving bytes and the rescue step from the console. A
  // null pointer leaves the host on the ordinary terminal path.
  host.useLinuxConsole(std::move(linuxConsole));
  host.typeForUser(place.keys);
  host.findIn(launch.library);
  Machine machine;
  machine.file.setFolder(launch.library);
  int exitCode = 0;
  try {
    if (!host.start()) {
      std::fprintf(stderr, "tuvonel: cannot set up the terminal: %s\n", std::strerror(errno));
      return 1;
    }
    exitCode = runOnConsole(machine, host, [] { startUp(Edition::terminal); });
    // Kept for restore, which prints it only after a kept failure line, so it has to be set before
    // the restore below.
    host.keepFailureDetail(launch::failedFileLine("tuvonel", machine.file.failedName(), launch.library));
  } catch (const ProgramExit& exit) {  // the terminal went away before the program began
    // When terminalGone threw this, the code is 129 and restore has already run; the call below
    // then returns at once.
    exitCode = exit.exitCode;
  } catch (const std::exception& failure) {
    // The terminal goes back first: a message written on the alternate screen would be lost on
    // leaving it.
    host.restore();
    std::fprintf(stderr, "tuvonel: %s\n", launch::withoutControls(failure.what()).c_str());
    return 70;
  }
  host.restore();
  return exitCode;
}
