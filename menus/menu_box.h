#pragma once
// The box a menu is drawn in: the lines it is built of, in code page 437
// double-line box characters, each exactly `width` characters long.
#include <string>
#include <string_view>

namespace tuvonel {

struct BoxLine {
  enum class Kind { top, separator, blank, text, bottom };
  Kind kind;
  int leadingSpaces = 0;
  std::string_view text = {};
};

// Shorthands for the menu tables.
constexpr BoxLine topBorder() { return {BoxLine::Kind::top}; }
constexpr BoxLine separator() { return {BoxLine::Kind::separator}; }
constexpr BoxLine blankLine() { return {BoxLine::Kind::blank}; }
constexpr BoxLine bottomBorder() { return {BoxLine::Kind::bottom}; }
constexpr BoxLine textLine(int leadingSpaces, std::string_view text) {
  return {BoxLine::Kind::text, leadingSpaces, text};
}

// The line as it is printed.
std::string boxLineText(const BoxLine& line, int width);

}  // namespace tuvonel
