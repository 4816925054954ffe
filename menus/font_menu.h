#pragma once
// The font menu: one item per font file of the library, loaded on Return.

namespace tuvonel {

// Lets the user pick a screen font; Return loads it and closes the menu.
void fontMenu();

}  // namespace tuvonel
