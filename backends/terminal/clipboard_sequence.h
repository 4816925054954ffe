#pragma once
// Text onto the terminal's clipboard: OSC 52 (xterm's sequence, which kitty,
// tmux with set-clipboard and xterm with its window ops allowed accept; the
// others ignore it).
#include <string>
#include <string_view>

namespace tuvonel::terminal {

std::string base64Of(std::string_view bytes);

// ESC ] 52 ; c ; base64 BEL: the clipboard ("c") holds `text`.
std::string clipboardSequence(std::string_view text);

}  // namespace tuvonel::terminal
