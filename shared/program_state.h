#pragma once
// The program-wide state: the four colour roles and the start font's name.
#include <string>

namespace tuvonel {

extern float frameFg;   // foreground of menu boxes and text
extern float frameBg;   // background of menu boxes and text
extern float hiliteFg;  // highlight foreground
extern float hiliteBg;  // highlight background

extern std::string startFont;

}  // namespace tuvonel
