// What zlib's level costs a kitty picture row: the bytes sent and the time
// to pack one cell row of the viewer (720x16 RGB) at each level, so the
// level the terminal display uses is chosen by measurement.
#include <benchmark/benchmark.h>

#include <string>

#include "backends/pixels/text_renderer.h"
#include "backends/terminal/graphics/kitty_encoder.h"
#include "backends/terminal/graphics/picture_bands.h"
#include "console/machine/machine.h"

namespace {

using namespace tuvonel;

// A viewer row of prose, and the status line, in the viewer's colours.
pixels::Picture viewerRows() {
  Machine machine;
  const std::string lines[] = {
      "A far call pushes CS and IP; RETF pops them both. Give CALL ABSOLUTE a segment",
      "Use arrows,(ESC) Exit | Time: 02:14:26 | Line:  2 / 576  | File: ASMTUT.TXT",
  };
  for (int row = 0; row < 2; ++row)
    for (int column = 0; column < 80; ++column) {
      const std::string& text = lines[row];
      const char c = column < static_cast<int>(text.size()) ? text[static_cast<std::size_t>(column)] : ' ';
      machine.screen().at(row + 1, column + 1) =
          Cell{static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(row == 0 ? 0x1E : 0x30)};
    }
  return pixels::renderText(machine.screen(), machine.palette, machine.glyphs);
}

void BM_KittyRow(benchmark::State& state) {
  const pixels::Picture picture = viewerRows();
  const auto rgb = terminal::graphics::rgbRows(picture, static_cast<int>(state.range(1)), 1);
  const int level = static_cast<int>(state.range(0));
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string image =
        terminal::graphics::kittyImage(rgb, pixels::kPictureWidth, pixels::kCellHeight, {1, 80, 1, 1}, level);
    bytes = image.size();
    benchmark::DoNotOptimize(image.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_KittyRow)
    ->ArgNames({"level", "statusLine"})
    ->ArgsProduct({{1, 3, 6, 9}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
