#pragma once
// The program-wide state: the four colour roles, the start font's name and
// the start screen's line on more help, which start-up chooses.
#include <string>

namespace tuvonel {

extern float frameFg;   // foreground of menu boxes and text
extern float frameBg;   // background of menu boxes and text
extern float hiliteFg;  // highlight foreground
extern float hiliteBg;  // highlight background

extern std::string startFont;
extern std::string moreToRead;

}  // namespace tuvonel
