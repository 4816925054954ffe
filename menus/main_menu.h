#pragma once

namespace tuvonel {

// Draws the start screen, then runs the main menu until Esc ends the program.
[[noreturn]] void mainMenu();

}  // namespace tuvonel
