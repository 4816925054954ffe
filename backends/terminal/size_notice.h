#pragma once
// What a terminal smaller than 80x24 shows in its place: a short
// notice, centred and wrapped to fit, in the terminal's own colours.
#include <string>

namespace tuvonel::terminal {

std::string sizeNoticeText(int columns, int rows);
// The whole update: clear, then the notice's lines.
std::string sizeNotice(int columns, int rows);

}  // namespace tuvonel::terminal
