// Arbitrary strings printed at arbitrary positions and print areas, with and
// without a line end, on a page whose every cell starts out distinct.
//
// Input: a stream of operations (set the print area, locate, colour, print,
// line end) with their operands, as the console operations allow them.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "console/machine/cell.h"
#include "console/machine/print_state.h"
#include "console/machine/printer.h"
#include "fuzz_support.h"

namespace tuvonel::fuzz {
namespace {

bool inArea(const PrintState& p, int row) { return row >= p.top && row <= p.bottom; }

// Rows that printing which started at `was` may move to and change: the
// print area and the row it started on (row 25 may lie below the area).
bool mayReach(const PrintState& was, int row) { return inArea(was, row) || row == was.row; }

void checkPrint(const Page& before, const PrintState& was, std::uint64_t bellsWere, const Page& page,
                const PrintState& now, std::uint64_t bells, const std::string& text, bool lineEnd) {
  FUZZ_CHECK(now.top == was.top && now.bottom == was.bottom && now.attribute == was.attribute);
  FUZZ_CHECK(now.column >= 1 && now.column <= kColumns + 1);
  // locate may leave the position on row 25 below the area; printing keeps
  // it in the area or on that row.
  FUZZ_CHECK(mayReach(was, now.row));
  // Only the area and the row printing started on can change.
  for (int row = 1; row <= kRows; ++row)
    if (!mayReach(was, row))
      FUZZ_CHECK(std::memcmp(&page.at(row, 1), &before.at(row, 1), kColumns * sizeof(Cell)) == 0);
  FUZZ_CHECK(bells - bellsWere == static_cast<std::uint64_t>(std::count(text.begin(), text.end(), '\a')));
  // A glyph printed last stands just left of the position, in the colour.
  if (!lineEnd && !text.empty() && !isPrintControl(static_cast<std::uint8_t>(text.back()))) {
    FUZZ_CHECK(now.column >= 2);
    FUZZ_CHECK((page.at(now.row, now.column - 1) == Cell{static_cast<std::uint8_t>(text.back()), now.attribute}));
  }
}

}  // namespace
}  // namespace tuvonel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tuvonel;
  using namespace tuvonel::fuzz;
  FuzzedDataProvider in(data, size);
  Page page;
  for (int i = 0; i < kRows * kColumns; ++i)
    page.cells[static_cast<std::size_t>(i)] =
        Cell{static_cast<std::uint8_t>(i * 7), static_cast<std::uint8_t>(i * 13 + i / 256)};
  PrintState state;
  std::uint64_t bells = 0;
  Printer printer(page, state, bells);

  while (in.remaining_bytes() > 0) {
    switch (in.ConsumeIntegralInRange<int>(0, 5)) {
      case 0:  // the print area, as setViewport sets it
        state.top = in.ConsumeIntegralInRange<int>(1, kRows);
        state.bottom = in.ConsumeIntegralInRange<int>(state.top, kRows);
        state.row = state.top;
        state.column = 1;
        break;
      case 1:  // locate: a row of the area, or row 25
        state.row = in.ConsumeBool() ? kRows : in.ConsumeIntegralInRange<int>(state.top, state.bottom);
        state.column = in.ConsumeIntegralInRange<int>(1, kColumns);
        break;
      case 2: state.attribute = in.ConsumeIntegral<std::uint8_t>(); break;
      default: {
        const bool lineEnd = in.ConsumeBool();
        const bool onlyLineEnd = in.ConsumeIntegralInRange<int>(0, 7) == 0;
        const std::string text = onlyLineEnd ? std::string() : in.ConsumeRandomLengthString(400);
        const Page before = page;
        const PrintState was = state;
        const std::uint64_t bellsWere = bells;
        if (onlyLineEnd)
          printer.lineEnd();
        else
          printer.print(text, lineEnd);
        checkPrint(before, was, bellsWere, page, state, bells, text, lineEnd || onlyLineEnd);
        break;
      }
    }
  }
  return 0;
}
