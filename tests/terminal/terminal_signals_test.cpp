// The way out by a signal writes the restore bytes it was given, even once
// the object that held them (the Linux console's, dropped when pictures come
// up) is gone. Each case runs in a child: the handlers are the process's.
#include <gtest/gtest.h>
#include <sys/resource.h>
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
// them, then ends as `end` makes it (SIGTERM unless told); what the handler
// wrote to the pipe is returned. `before` runs first, as the shell would.
WayOut dieAfterFreeing(
    std::string bytes, void (*end)() = [] { raise(SIGTERM); }, void (*before)() = [] {}) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    close(pipeFds[0]);
    before();
    const termios modes{};  // a pipe, not a terminal: the modes are not set, quietly
    {
      auto held = std::make_unique<std::string>(bytes);
      if (!installTerminalSignals(pipeFds[1], modes, *held)) _exit(2);
      held->assign(held->size(), 'X');  // what a freed block may hold next
    }
    armTerminalRescue();
    noteScreenTaken(false);  // the program has the screen: its way out is written
    end();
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

// Deep enough to use up any stack: the crash comes on a stack of its own.
volatile bool deeper = true;
[[gnu::noinline]] int recurse(int depth) {
  volatile char room[4096];
  room[0] = static_cast<char>(depth);
  return (deeper ? recurse(depth + 1) : 0) + room[0];
}

TEST(TerminalSignals, AStackOverflowStillPutsTheTerminalBack) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer takes stack overflows itself";
#endif
  const auto noCore = [] {
    const rlimit none{0, 0};
    setrlimit(RLIMIT_CORE, &none);
  };
  const WayOut out = dieAfterFreeing(
      "\x1b[?1049l", [] { recurse(0); }, noCore);
  EXPECT_EQ(out.written, "\x1b[?1049l");
  ASSERT_TRUE(WIFSIGNALED(out.status)) << out.status;
  EXPECT_EQ(WTERMSIG(out.status), SIGSEGV);
}

TEST(TerminalSignals, ASignalTheShellIgnoredStaysIgnored) {
  const WayOut out = dieAfterFreeing(
      "\x1b[?1049l", [] { raise(SIGHUP); }, [] { signal(SIGHUP, SIG_IGN); });
  EXPECT_EQ(out.written, "") << "no way out: nohup keeps the program running";
  ASSERT_TRUE(WIFEXITED(out.status)) << out.status;
  EXPECT_EQ(WEXITSTATUS(out.status), 3);
}

TEST(TerminalSignals, RestoreBytesLongerThanItsCopyAreRefused) {
  const WayOut out = dieAfterFreeing(std::string(kMaxRestoreBytes + 1, 'a'));
  ASSERT_TRUE(WIFEXITED(out.status));
  EXPECT_EQ(WEXITSTATUS(out.status), 2);
  EXPECT_EQ(out.written, "");
}

}  // namespace
}  // namespace tuvonel::terminal
