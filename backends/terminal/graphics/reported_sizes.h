#pragma once
// Which sizes a terminal reports are believed. A picture is made at the
// cell size in pixels, so a terminal (or a multiplexer in front of one) that
// reports absurd cells would have the program make, and stream, absurd
// images; sizes outside these bounds send it to the text display instead.
#include <string>

#include "backends/terminal/graphics/graphics_probe.h"

namespace tuvonel::terminal::graphics {

inline constexpr PixelSize kSmallestCell{4, 6};
inline constexpr PixelSize kLargestCell{64, 128};
inline constexpr PixelSize kLargestTextArea{8192, 8192};

bool plausibleCell(PixelSize cell);
bool plausibleTextArea(PixelSize area);

// The line (no newline) that says which reported size is not believed;
// empty when every size the replies give is plausible.
std::string implausibleSizes(const ProbeReplies& replies);

}  // namespace tuvonel::terminal::graphics
