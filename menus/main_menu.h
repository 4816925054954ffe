#pragma once
// The start screen and the main menu, the root of every menu.

namespace tuvonel {

// Draws the start screen, then runs the main menu until Esc ends the program.
[[noreturn]] void mainMenu();

}  // namespace tuvonel
