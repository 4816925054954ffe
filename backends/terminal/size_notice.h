#pragma once
// What a terminal smaller than the 80x25 screen shows in its place: a short
// notice, centred and wrapped to fit, in the terminal's own colours.
#include <string>

namespace tuvonel::terminal {

std::string sizeNoticeText(int columns, int rows);
// The whole update: clear, then the notice's lines.
std::string sizeNotice(int columns, int rows);

}  // namespace tuvonel::terminal
