/*
 * Turns a page's cells into UTF-16 units and attribute bytes, and calls the browser only when they
 * differ from the copy kept from the last call.
 */
#include "backends/web/screen_text.h"

#include "backends/web/browser_imports.h"
#include "console/machine/code_page_437.h"

namespace tuvonel::web {

ScreenCells screenCellsOf(const Page& page) {
  ScreenCells cells;
  for (std::size_t i = 0; i < page.cells.size(); ++i) {
    const Cell& cell = page.cells[i];
    const bool blank = cell.code == 0 || cell.code == 255;
    cells.text[i] = blank ? u' ' : static_cast<char16_t>(codePage437Unicode(cell.code));
    cells.attributes[i] = cell.attribute;
  }
  return cells;
}

void ScreenTextFeed::follow(const Page& page) {
  ScreenCells now = screenCellsOf(page);
  // Codes 0 and 255 both became spaces, so a swap between them compares equal.
  if (toldOnce_ && now == told_) return;
  told_ = now;
  toldOnce_ = true;
  browser::screenText(told_.text.data(), told_.attributes.data());
}

}  // namespace tuvonel::web
