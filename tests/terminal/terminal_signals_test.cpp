// The way out by a signal writes the restore bytes it was given, even once
// the object that held them (the Linux console's, dropped when pictures come
// up) is gone. Each case runs in a child: the handlers are the process's.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <memory>
#include <string>

#include "backends/terminal/terminal_signals.h"

namespace tuvonel::terminal {
namespace {

struct WayOut {
  std::string written;
  int status = 0;
};

// Installs the handlers with `bytes` built on the heap, overwrites and frees
// them, then dies by SIGTERM; what the handler wrote to the pipe is returned.
WayOut dieAfterFreeing(std::string bytes) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    close(pipeFds[0]);
    const termios modes{};  // a pipe, not a terminal: the modes are not set, quietly
    {
      auto held = std::make_unique<std::string>(bytes);
      if (!installTerminalSignals(pipeFds[1], modes, *held)) _exit(2);
      held->assign(held->size(), 'X');  // what a freed block may hold next
    }
    armTerminalRescue();
    raise(SIGTERM);
    _exit(3);
  }
  close(pipeFds[1]);
  WayOut out;
  char buffer[1024];
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) out.written.append(buffer, n);
  close(pipeFds[0]);
  waitpid(child, &out.status, 0);
  return out;
}

TEST(TerminalSignals, TheWayOutWritesItsOwnCopyOfTheRestoreBytes) {
  const std::string leave = "\x1b]R\x1b[?1000l\x1b[?1049l\x1b[?25h";
  const WayOut out = dieAfterFreeing(leave);
  EXPECT_EQ(out.written, leave);
  ASSERT_TRUE(WIFSIGNALED(out.status)) << out.status;
  EXPECT_EQ(WTERMSIG(out.status), SIGTERM);
}

TEST(TerminalSignals, RestoreBytesLongerThanItsCopyAreRefused) {
  const WayOut out = dieAfterFreeing(std::string(kMaxRestoreBytes + 1, 'a'));
  ASSERT_TRUE(WIFEXITED(out.status));
  EXPECT_EQ(WEXITSTATUS(out.status), 2);
  EXPECT_EQ(out.written, "");
}

}  // namespace
}  // namespace tuvonel::terminal
