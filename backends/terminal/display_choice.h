#pragma once
// Which display the terminal program uses: the text display (the default,
// or forced with --text) or the picture display (--pixels, or
// TUVONEL_DISPLAY=pixels), which falls back to text where the terminal
// shows no images. The last of --pixels and --text given wins over the
// environment.
#include <span>
#include <string>

namespace tuvonel::terminal {

enum class DisplayChoice { text, pixels };

// `flags` are the options given on the command line, in order.
DisplayChoice chooseDisplay(std::span<const std::string> flags, const char* environmentValue);

// Whether the terminal is to report the mouse: yes, unless --no-mouse is
// given or TUVONEL_MOUSE is a word for no (0, off, no, false, or set empty,
// in any case), which leave the terminal's own selection alone.
bool mouseWanted(std::span<const std::string> flags, const char* environmentValue);
// The line to say when TUVONEL_MOUSE is neither a word for yes nor for no
// (the mouse then stays on), or "" when it is one or unset.
std::string mouseValueWarning(const char* environmentValue);

// The line to say when TUVONEL_DISPLAY holds something else than pixels or
// text (which is then ignored), or "" when it is one of them or unset.
std::string displayValueWarning(const char* environmentValue);

}  // namespace tuvonel::terminal
