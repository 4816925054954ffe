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

// Into the program's screen: the alternate screen, cursor hidden.
inline constexpr std::string_view kEnterProgramScreen = "\x1b[?1049h\x1b[?25l";

// Back out, whatever state the program left: any update ended, the whole
// screen scrolling, default colours, cursor shown, the alternate screen
// left, and the normal screen cleared with the cursor at the top.
inline constexpr std::string_view kLeaveProgramScreen = "\x1b[?2026l\x1b[r\x1b[0m\x1b[?25h\x1b[?1049l\x1b[H\x1b[2J";

}  // namespace tuvonel::terminal
