#pragma once
// The library's files as the program's menus list them, in menu order (the
// main menu's readme first, then each topic menu's files), with where each
// sits in the menus: what the search orders by and the route walks.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tuvonel::find {

struct LibraryFile {
  std::string_view fileName;  // as the menu opens it, and as the viewer's status line shows it
  std::string_view label;     // as the menu's highlight shows it, trailing blanks dropped
  std::string menuPath;       // "Keys & Mouse > MOUSE.TXT"
  int topicMenu;              // 1-based item of the themes menu; 0: the readme, from the main menu
  int topicItemCount;         // items of that topic menu (0 for the readme)
  int item;                   // 1-based item in its menu
};

const std::vector<LibraryFile>& libraryFiles();

// The file a name stands for, matched as the library matches names: without
// regard to case, by the name opened or the name the menu shows for it
// (OPTIMIZ5.TXT for OPTIMI~1.TXT). Returns libraryFiles().size() for none.
std::size_t fileNamed(std::string_view name);

// Up to `most` listed names nearest to `name` (fewest edits first), to offer
// when a name matches none.
std::vector<std::string_view> nearestNames(std::string_view name, std::size_t most = 3);

}  // namespace tuvonel::find
