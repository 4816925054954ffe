#pragma once
// Where and how the next character is printed on page 0.
#include <cstdint>

namespace tuvonel {

struct PrintState {
  int row = 1;
  int column = 1;  // 81 means a pending wrap
  std::uint8_t attribute = 7;
  int top = 1;  // the print area, rows top..bottom
  int bottom = 24;
};

}  // namespace tuvonel
