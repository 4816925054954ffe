#pragma once
// The controlling terminal, opened as /dev/tty so standard input and output
// stay free for redirection: its modes as found, raw mode, and its size.
#include <termios.h>

namespace tuvonel::terminal {

struct TerminalSize {
  int columns = 0, rows = 0;  // 0 when the terminal does not say
};

// Raw mode from the modes found: bytes as typed, unechoed, one at a time;
// Ctrl-C, Ctrl-Z and Ctrl-S are keys, not signals or flow control; output
// goes out as written.
termios rawModeOf(const termios& original);

class Tty {
 public:
  Tty() = default;
  Tty(const Tty&) = delete;
  Tty& operator=(const Tty&) = delete;
  ~Tty();

  // False (errno set) when the process has no controlling terminal.
  bool open();
  int fd() const { return fd_; }
  const termios& original() const { return original_; }

  bool enterRawMode();
  TerminalSize size() const;

 private:
  int fd_ = -1;
  termios original_{};
};

}  // namespace tuvonel::terminal
