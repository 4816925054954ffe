#pragma once
// Which display the terminal program uses: the text display (the default,
// or forced with --text) or the picture display (--pixels, or
// TUVONEL_DISPLAY=pixels), which falls back to text where the terminal
// shows no images. The last of --pixels and --text given wins over the
// environment.
#include <span>
#include <string_view>

namespace tuvonel::terminal {

enum class DisplayChoice { text, pixels };

DisplayChoice chooseDisplay(std::span<const char* const> arguments, const char* environmentValue);

}  // namespace tuvonel::terminal
