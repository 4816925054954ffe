/*
 * Turns one BoxLine into printable text: a left edge, a field of width - 2 characters and a right
 * edge, all chosen by the line's kind.
 */
#include "menus/menu_box.h"

namespace tuvonel {
namespace {

constexpr char kDoubleHorizontal = static_cast<char>(205);
constexpr char kDoubleVertical = static_cast<char>(186);

std::string bordered(char left, std::string field, char right) { return left + field + right; }

}  // namespace

// The width must be at least 2, since the inner width is converted to an unsigned type.
std::string boxLineText(const BoxLine& line, int width) {
  const auto inner = static_cast<std::size_t>(width - 2);
  switch (line.kind) {
    case BoxLine::Kind::top:
      return bordered(static_cast<char>(201), std::string(inner, kDoubleHorizontal), static_cast<char>(187));
    case BoxLine::Kind::separator:
      return bordered(kDoubleVertical, std::string(inner, kDoubleHorizontal), kDoubleVertical);
    case BoxLine::Kind::blank: return bordered(kDoubleVertical, std::string(inner, ' '), kDoubleVertical);
    case BoxLine::Kind::bottom:
      return bordered(static_cast<char>(200), std::string(inner, kDoubleHorizontal), static_cast<char>(188));
    case BoxLine::Kind::text: {
      std::string field = std::string(static_cast<std::size_t>(line.leadingSpaces), ' ') + std::string(line.text);
      // Pads or cuts so the right edge stays in line: at width 16, "ICE" after one space gets 10
      // more spaces.
      field.resize(inner, ' ');
      return bordered(kDoubleVertical, field, kDoubleVertical);
    }
  }
  return {};
}

}  // namespace tuvonel
