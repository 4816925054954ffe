#pragma once
// The text file viewer: a whole file read into the text buffer and shown a
// page at a time with a status line.
#include <string_view>

namespace tuvonel {

// Shows a text file full-screen, 23 lines at a time with a status line, and
// returns on Esc with the screen below restored cell for cell.
void viewFile(std::string_view fileName);

}  // namespace tuvonel
