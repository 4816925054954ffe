#pragma once

namespace tuvonel {

// The tutorial themes menu and the four topic menus below it.
void themesMenu();
void asmMenu();
void graphicsMenu();
void keysMouseMenu();
void examplesMenu();

}  // namespace tuvonel
