#include "console/machine/number_text.h"

#include <cmath>
#include <cstdio>

namespace tuvonel {

std::string numberText(float value) {
  if (std::isnan(value)) return " NaN ";
  if (std::isinf(value)) return value < 0 ? "-Inf " : " Inf ";
  const double magnitude = std::fabs(static_cast<double>(value));
  char digits[32];
  // Seven significant digits, the precision of a single; whole numbers below
  // 10,000,000 therefore come out with neither point nor exponent.
  std::snprintf(digits, sizeof digits, "%.7G", magnitude);
  std::string text = digits;
  if (text.size() > 1 && text[0] == '0' && text[1] == '.') text.erase(0, 1);  // ".5", not "0.5"
  return (value < 0 ? "-" : " ") + text + " ";
}

}  // namespace tuvonel
