/*
 * Defines the program-wide state, zero or empty until start-up fills it.
 */
#include "shared/program_state.h"

namespace tuvonel {

float frameFg = 0;
float frameBg = 0;
float hiliteFg = 0;
float hiliteBg = 0;

std::string startFont;
std::string moreToRead;

}  // namespace tuvonel
