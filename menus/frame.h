#pragma once
// The lines a menu frame is built of, in code page 437 double-line box
// characters, each exactly `width` characters long.
#include <string>
#include <string_view>

namespace tuvonel {

struct FrameLine {
  enum class Kind { top, separator, blank, text, bottom };
  Kind kind;
  int leadingSpaces = 0;
  std::string_view text;
};

// Shorthands for the menu tables.
constexpr FrameLine topBorder() { return {FrameLine::Kind::top}; }
constexpr FrameLine separator() { return {FrameLine::Kind::separator}; }
constexpr FrameLine blankLine() { return {FrameLine::Kind::blank}; }
constexpr FrameLine bottomBorder() { return {FrameLine::Kind::bottom}; }
constexpr FrameLine textLine(int leadingSpaces, std::string_view text) {
  return {FrameLine::Kind::text, leadingSpaces, text};
}

std::string frameLineText(const FrameLine& line, int width);

}  // namespace tuvonel
