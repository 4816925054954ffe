#pragma once
// The text a single-precision number prints as: a sign position (space or
// minus), up to seven significant digits, and one trailing space.
#include <string>

namespace tuvonel {
std::string numberText(float value);
}
