/*
 * Opens the controlling terminal, keeps the modes it finds and derives raw mode from them. A
 * successful open has to come first, because it fills original_; enterRawMode computes from that
 * copy, so calling it again gives the same modes. The destructor closes the descriptor but does
 * not put the modes back.
 */
#include "backends/terminal/tty.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

namespace tuvonel::terminal {

termios rawModeOf(const termios& original) {
  termios raw = original;
  raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  return raw;
}

Tty::~Tty() {
  if (fd_ >= 0) ::close(fd_);
}

bool Tty::open() {
  // Without a controlling terminal this fails at once (ENXIO): never a wait.
  fd_ = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd_ < 0) return false;
  if (tcgetattr(fd_, &original_) != 0) {
    // close may overwrite errno, and the caller reads it for the reason tcgetattr failed.
    const int saved = errno;
    ::close(fd_);
    fd_ = -1;
    errno = saved;
    return false;
  }
  return true;
}

bool Tty::enterRawMode() {
  const termios raw = rawModeOf(original_);
  return tcsetattr(fd_, TCSANOW, &raw) == 0;
}

TerminalSize Tty::size() const {
  winsize ws{};
  if (ioctl(fd_, TIOCGWINSZ, &ws) != 0) return {};
  return {ws.ws_col, ws.ws_row};
}

}  // namespace tuvonel::terminal
