#pragma once
// The program's entry: the fixed start-up sequence that ends in the main
// menu.

namespace tuvonel {

// The whole program: start-up, then the main menu, which never returns.
// It ends through endProgram or the error stop.
[[noreturn]] void startUp();

}  // namespace tuvonel
