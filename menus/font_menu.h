#pragma once

namespace tuvonel {

// Lets the user pick a screen font; Return loads it and closes the menu.
void fontMenu();

}  // namespace tuvonel
