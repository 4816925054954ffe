#pragma once
// The printing algorithm: glyphs, control codes, wrapping and scrolling of
// the print area, applied to one page and one print state.
#include <cstdint>
#include <string_view>

#include "console/machine/cell.h"
#include "console/machine/print_state.h"

namespace tuvonel {

class Printer {
 public:
  Printer(Page& page, PrintState& state, std::uint64_t& bells) : page_(page), state_(state), bells_(bells) {}

  void print(std::string_view text, bool lineEnd);
  void lineEnd();

 private:
  void putGlyph(std::uint8_t code);
  void control(std::uint8_t code);
  void scrollUp();
  void blankRow(int row);

  Page& page_;
  PrintState& state_;
  std::uint64_t& bells_;
};

// True for the codes that act instead of showing a glyph.
constexpr bool isPrintControl(std::uint8_t code) {
  return code == 7 || (code >= 9 && code <= 13) || (code >= 28 && code <= 31);
}

}  // namespace tuvonel
