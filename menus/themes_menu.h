#pragma once
// The tutorial themes menu: one item per theme, each opening its topic menu.

namespace tuvonel {

void themesMenu();

}  // namespace tuvonel
