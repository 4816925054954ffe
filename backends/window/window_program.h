#pragma once
// The whole program on an SDL window: SDL set up, the window opened, the
// program run to its end, SDL closed. Returns the program's exit status, or
// 1 when no window could be opened.
#include <functional>
#include <string>

namespace tuvonel::window {

class WindowHost;

// How the window shows the screen, from the command line.
struct WindowOptions {
  bool integerScale = false;      // --integer-scale: whole steps only, no blended dots
  bool exactScreenshots = false;  // --exact-screenshots: 720x400, dot for dot
};

// The program reads its files from `libraryFolder` (the current folder when
// empty). `prepare` may adjust the host before the program starts (a
// scripted run sets its key hook there).
int runInWindow(const std::string& libraryFolder, const std::function<void(WindowHost&)>& prepare = {},
                const WindowOptions& options = {});

}  // namespace tuvonel::window
