#pragma once

namespace tuvonel {

// The whole program: start-up, then the main menu, which never returns.
// It ends through endProgram or the error stop.
[[noreturn]] void startUp();

}  // namespace tuvonel
