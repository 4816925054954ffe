#pragma once
// The program's entry: the fixed start-up sequence that ends in the main
// menu, and its first part, which readies the screen.

#include <string_view>

namespace tuvonel {

// The font start-up loads; a library folder is known by holding it.
inline constexpr std::string_view kStartFontFile = "block.fnt";

// Where the program is shown. The start screen points to the help that
// edition has: a browser has no manual page and no command line.
enum class Edition { terminal, window, web };

// The start screen's line on more help, as the edition's main menu shows it.
std::string_view moreToReadLine(Edition edition);

// The whole program: start-up, then the main menu, which never returns.
// It ends through endProgram or the error stop.
[[noreturn]] void startUp(Edition edition = Edition::terminal);

// Start-up up to the start palette: the error stop installed, the colour roles
// set, the text mode and a print area of all 25 rows. Tests call it to run one
// procedure of the program on a screen like the program's own.
void setUpScreen();

}  // namespace tuvonel
