#pragma once
// The four topic menus below the themes menu: one file of the library per
// item, shown in the viewer.

namespace tuvonel {

void asmMenu();
void graphicsMenu();
void keysMouseMenu();
void examplesMenu();

}  // namespace tuvonel
