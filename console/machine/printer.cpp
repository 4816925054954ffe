/*
 * Lays text into the print area one byte at a time, with glyphs and control codes taking separate
 * paths that share the print state. Wrapping is lazy: a glyph in column 80 leaves the column at
 * 81, and the next glyph moves to a new line, so filling the last row does not scroll by itself.
 */
#include "console/machine/printer.h"

namespace tuvonel {

void Printer::print(std::string_view text, bool withLineEnd) {
  // At column 75 six cells are left, so seven bytes start on the next line; control codes count in
  // the length too.
  const int cellsLeft = kColumns + 1 - state_.column;
  if (static_cast<int>(text.size()) > cellsLeft && state_.column != 1) lineEnd();
  for (char c : text) {
    auto code = static_cast<std::uint8_t>(c);
    if (isPrintControl(code))
      control(code);
    else
      putGlyph(code);
  }
  if (withLineEnd) lineEnd();
}

void Printer::lineEnd() {
  state_.column = 1;
  if (state_.row >= state_.bottom) {
    scrollUp();
    state_.row = state_.bottom;
  } else {
    ++state_.row;
  }
}

void Printer::putGlyph(std::uint8_t code) {
  if (state_.column > kColumns) lineEnd();
  page_.at(state_.row, state_.column) = Cell{code, state_.attribute};
  ++state_.column;
}

void Printer::control(std::uint8_t code) {
  switch (code) {
    case 7: ++bells_; break;
    case 9:
      // At least one space is written: column 9 goes to 17, and 80 to 81, the pending wrap.
      do putGlyph(' ');
      while ((state_.column - 1) % 8 != 0);
      break;
    case 10:
    case 13: lineEnd(); break;
    case 11:
      state_.row = state_.top;
      state_.column = 1;
      break;
    case 12:
      for (int row = state_.top; row <= state_.bottom; ++row) blankRow(row);
      state_.row = state_.top;
      state_.column = 1;
      break;
    case 28:  // right, on to the next row at the right edge
      if (state_.column < kColumns) {
        ++state_.column;
      } else if (state_.row < state_.bottom) {
        ++state_.row;
        state_.column = 1;
      }
      break;
    case 29:  // left, back to the row above at the left edge
      // A pending wrap counts as column 80 first, so one step left from 81 lands on 79.
      if (state_.column > kColumns) state_.column = kColumns;
      if (state_.column > 1) {
        --state_.column;
      } else if (state_.row > state_.top && state_.row <= state_.bottom) {
        --state_.row;
        state_.column = kColumns;
      }
      break;
    case 30:  // up, within the print area (row 25 below it stays put)
      if (state_.row > state_.top && state_.row <= state_.bottom) --state_.row;
      break;
    case 31:
      if (state_.row < state_.bottom) ++state_.row;
      break;
    default: break;
  }
}

void Printer::scrollUp() {
  // Copied from the top down, so that each row is read before it is overwritten.
  for (int row = state_.top; row < state_.bottom; ++row)
    for (int column = 1; column <= kColumns; ++column) page_.at(row, column) = page_.at(row + 1, column);
  blankRow(state_.bottom);
}

void Printer::blankRow(int row) {
  for (int column = 1; column <= kColumns; ++column) page_.at(row, column) = Cell{32, state_.attribute};
}

}  // namespace tuvonel
