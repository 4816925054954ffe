// Raw mode: every byte as typed, Ctrl-C and Ctrl-Z as keys.
#include "backends/terminal/tty.h"

#include <gtest/gtest.h>

namespace tuvonel::terminal {
namespace {

TEST(RawMode, KeysArriveUnchangedAndUnechoedAndSignalsStayKeys) {
  termios cooked{};
  cooked.c_iflag = ICRNL | IXON | BRKINT | ISTRIP | IUTF8;
  cooked.c_oflag = OPOST | ONLCR;
  cooked.c_lflag = ISIG | ICANON | ECHO | ECHOE | IEXTEN;
  cooked.c_cflag = CS7 | PARENB | CREAD;
  const termios raw = rawModeOf(cooked);
  EXPECT_FALSE(raw.c_lflag & (ISIG | ICANON | ECHO | IEXTEN));
  EXPECT_FALSE(raw.c_iflag & (ICRNL | IXON | ISTRIP | BRKINT));
  EXPECT_FALSE(raw.c_oflag & OPOST);
  EXPECT_EQ(raw.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_FALSE(raw.c_cflag & PARENB);
  EXPECT_TRUE(raw.c_cflag & CREAD);  // the rest is left as found
  EXPECT_TRUE(raw.c_iflag & IUTF8);
  EXPECT_EQ(raw.c_cc[VMIN], 1);
  EXPECT_EQ(raw.c_cc[VTIME], 0);
}

}  // namespace
}  // namespace tuvonel::terminal
