/*
 * Builds and runs the topic menus. Each function passes its box and a file table to topicMenu,
 * which makes one item per table entry, and runMenu loops over the result until Esc. Return on an
 * item calls the viewer with that entry's file; when the viewer returns, the menu is drawn again.
 */
#include "menus/topic_menus.h"

#include <span>
#include <string_view>

#include "menus/menu_files.h"
#include "menus/menu_loop.h"
#include "viewer/view_file.h"

namespace tuvonel {
namespace {

// Topic menus share their geometry: box at column 23 from row 7, labels at
// column 25 from row 10, one item per row, save page 4.
Menu topicMenu(std::vector<BoxLine> box, std::span<const FileItem> files) {
  // Page 4 differs from the themes menu's page 1, so saving the screen here leaves the page that
  // menu restores untouched.
  Menu menu{.savePage = 4,
            .boxColumn = 23,
            .firstBoxRow = 7,
            .boxWidth = 38,
            .box = std::move(box),
            .highlightColumn = kTopicMenuHighlightColumn};
  // Row 10 is the fourth box line (7 + 3), just below the border, title and separator, so a box
  // must have exactly three lines before its first file.
  int row = kTopicMenuFirstItemRow;
  for (const FileItem& file : files) {
    // Copying the view copies no characters; they live in the constant tables, so the action can
    // still use the name after this function has returned.
    std::string_view name = file.fileName;
    menu.items.push_back({row++, file.label, [name] { viewFile(name); }});
  }
  return menu;
}

}  // namespace

// The nine file lines must keep the order of kAsmFiles: the items take rows 10 to 18 by table
// position, not by the text shown there.
void asmMenu() {
  // clang-format off
  runMenu(topicMenu({topBorder(),
                     textLine(5, "-= ASM,Interrupts,Pokes =-"),
                     separator(),
                     textLine(1, "ASMTUT.TXT  => Learn ASM for QB"),
                     textLine(1, "ASM.TXT     => Add ASM to your code"),
                     textLine(1, "BIOS.TXT    => Use BIOS interrupts"),
                     textLine(1, "HEX.TXT     => Hexadecimal numbers"),
                     textLine(1, "HEX-BIN.TXT => Hex and Bin numbers"),
                     textLine(1, "BITS.TXT    => Take bits from bytes"),
                     textLine(1, "MEM.TXT     => Segments and offsets"),
                     textLine(1, "POKE.TXT    => Poke and Peek"),
                     textLine(1, "DEBUG.TXT   => Usage of this tool"),
                     blankLine(),
                     bottomBorder()},
                    kAsmFiles));
  // clang-format on
}

void graphicsMenu() {
  // clang-format off
  runMenu(topicMenu({topBorder(),
                     textLine(11, "-= Graphics =-"),
                     separator(),
                     textLine(1, "FLICKER.TXT  => Avoid monitoring"),
                     textLine(1, "GETPUT13.TXT=> Get and Put"),
                     textLine(1, "OPTIMIZ5.TXT=> Sprites"),
                     textLine(1, "SCROLL.TXT  => Pixel by pixel"),
                     textLine(1, "STUFF2.TXT  => Bload,Bsave,Palette."),
                     textLine(1, "3D.TXT      => 3D graphics."),
                     textLine(1, "CLIPING.TXT => Scroll tecniques"),
                     textLine(1, "SCROLL2.TXT => Tile by tile"),
                     textLine(1, "COLORS.TXT  => Using colors"),
                     blankLine(),
                     bottomBorder()},
                    kGraphicsFiles));
  // clang-format on
}

// Three files fill rows 10 to 12, and the bottom border follows directly on row 13.
void keysMouseMenu() {
  // clang-format off
  runMenu(topicMenu({topBorder(),
                     textLine(9, "-= Keys & Mouse =-"),
                     separator(),
                     textLine(1, "ARROWS.TXT   => Using the arrows"),
                     textLine(1, "KEYS.TXT     => Many ways..."),
                     textLine(1, "MOUSE.TXT    => Programing mouse"),
                     bottomBorder()},
                    kKeysMouseFiles));
  // clang-format on
}

// The file lines come from the same table as the items, so a program added to kExampleFiles gets
// both its box row and its highlight.
void examplesMenu() {
  std::vector<BoxLine> box = {topBorder(), textLine(4, "-= Examples & Miscelaneous =-"), separator()};
  for (const FileItem& program : kExampleFiles) box.push_back(textLine(1, program.fileName));
  box.push_back(bottomBorder());
  runMenu(topicMenu(std::move(box), kExampleFiles));
}

}  // namespace tuvonel
