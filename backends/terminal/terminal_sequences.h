#pragma once
// The fixed control sequences the terminal backend writes.
#include <string_view>

namespace tuvonel::terminal {

// Synchronized output: the terminal shows a frame only once it is complete.
inline constexpr std::string_view kBeginUpdate = "\x1b[?2026h";
inline constexpr std::string_view kEndUpdate = "\x1b[?2026l";

// Down / up one row, scrolling the region at its bottom / top edge.
// clang-format off
inline constexpr std::string_view kIndex = "\x1b" "D";
inline constexpr std::string_view kReverseIndex = "\x1b" "M";
// clang-format on

// Into the program's screen: the alternate screen, cursor hidden, and keys
// that would be ambiguous as bytes (Esc above all, which otherwise is told
// from the start of a sequence only by a wait) asked for as CSI ... u
// sequences where the terminal speaks the kitty keyboard protocol; others
// ignore the request. It is pushed on the alternate screen's own stack.
inline constexpr std::string_view kEnterProgramScreen = "\x1b[?1049h\x1b[?25l\x1b[>1u";

// Mouse reports in the SGR form, of presses, releases, the wheel and moves
// with a button held; the picture display draws its own mouse cursor, so
// it asks for every move.
inline constexpr std::string_view kMouseOn = "\x1b[?1002h\x1b[?1006h";
inline constexpr std::string_view kMouseOnEveryMove = "\x1b[?1003h\x1b[?1006h";

// Back out, whatever state the program left: the keyboard protocol popped
// (before the alternate screen it belongs to is left), mouse reports off,
// any update ended, the whole screen scrolling, default colours, cursor shown,
// the alternate screen left, and the normal screen cleared with the cursor
// at the top.
inline constexpr std::string_view kLeaveProgramScreen =
    "\x1b[<u\x1b[?1003l\x1b[?1002l\x1b[?1006l\x1b[?2026l\x1b[r\x1b[0m\x1b[?25h\x1b[?1049l\x1b[H\x1b[2J";

}  // namespace tuvonel::terminal
