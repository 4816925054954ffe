#pragma once
// The text a user copies out of the program: what the screen (or the file the
// viewer shows) holds, as code page 437 shows it, in UTF-8, each line without
// the blanks at its end. Every display copies through here, so a copy reads
// the same whichever display it came from.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "console/machine/cell.h"
#include "console/machine/pointer_driver.h"

namespace tuvonel::copying {

// The cells from `from` to `to` (1-based; either way round, both included) in reading
// order, as a terminal selects: to the end of each row but the last. One
// line a row.
std::string cellsText(const Page& page, CellPosition from, CellPosition to);

// The whole screen, rows 1 to 25; blank rows at the end are left out.
std::string screenText(const Page& page);

// The name of the file the viewer shows, from its status line; none when
// the viewer is not on the screen.
std::optional<std::string> viewedFileName(const Page& page);

// The whole file `name` (found as the program finds its files) in `folder`
// (the current one when empty), every line as the viewer reads it: none when
// it cannot be read. Bounded: a file past `mostBytes` is cut there.
inline constexpr std::size_t kMostCopiedBytes = 16u << 20;
std::optional<std::string> fileText(const std::string& folder, std::string_view name,
                                    std::size_t mostBytes = kMostCopiedBytes);

// Code page 437 codes as UTF-8, as the screen shows them; code 0 and 255,
// which show blank, as spaces. The blanks at the end are dropped.
std::string lineText(std::string_view codes);

}  // namespace tuvonel::copying
