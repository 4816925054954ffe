/*
 * Brings the program from nothing to its main menu. The error stop is installed first, so that a
 * failure in any later step, such as loading the font, ends through it.
 */
#include "start_up/start_up.h"

#include "console/console.h"
#include "font/load_font.h"
#include "menus/main_menu.h"
#include "shared/error_stop.h"
#include "shared/program_state.h"

namespace tuvonel {

std::string_view moreToReadLine(Edition edition) {
  switch (edition) {
    case Edition::terminal: return "  More to read: readme.txt, tuvonel --help, man tuvonel";
    case Edition::window: return "  More to read: readme.txt, and man tuvonel-window";
    case Edition::web: return "  More to read: README.TXT, the first item below";
  }
  // Reached only with a value that is none of the enumerators.
  return {};
}

void setUpScreen() {
  installErrorStop();

  frameFg = 8;
  hiliteFg = 13;
  frameBg = 7;
  hiliteBg = 5;

  setTextMode();
  setViewport(1, 25);
}

void startUp(Edition edition) {
  setUpScreen();
  moreToRead = moreToReadLine(edition);

  // The start palette: the theme BLUE.
  setPalette(8, 14);
  // The remapped colours 8, 13, 7 and 5 are those setUpScreen gave the four roles.
  setPalette(13, 15);
  setPalette(7, 1);
  setPalette(5, 3);

  startFont = kStartFontFile;
  loadFont(startFont);

  mainMenu();
}

}  // namespace tuvonel
