// How long the window takes per frame: drawing the whole text screen into
// the 720x400 picture, and finding that nothing changed (the idle case).
#include <benchmark/benchmark.h>

#include <memory>

#include "backends/pixels/shown_screen.h"
#include "backends/pixels/text_renderer.h"
#include "console/machine.h"

namespace {

using namespace tuvonel;

// A busy screen: every code, every attribute, some of them blinking.
std::unique_ptr<Machine> busyMachine() {
  auto machine = std::make_unique<Machine>();
  for (std::size_t i = 0; i < machine->screen().cells.size(); ++i)
    machine->screen().cells[i] = Cell{static_cast<std::uint8_t>(i * 7), static_cast<std::uint8_t>(i * 13)};
  return machine;
}

void BM_RenderFrame(benchmark::State& state) {
  const auto machine = busyMachine();
  pixels::Picture picture;
  const auto blink = state.range(0) ? pixels::BlinkPhase::hidden : pixels::BlinkPhase::shown;
  for (auto _ : state) {
    pixels::renderText(machine->screen(), machine->palette, machine->glyphs, blink, picture);
    benchmark::DoNotOptimize(picture.pixels.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(picture.pixels.size() * 4));
}
BENCHMARK(BM_RenderFrame)->ArgName("blinkHidden")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_UnchangedFrame(benchmark::State& state) {
  const auto machine = busyMachine();
  pixels::ShownScreen shown;
  shown.update(*machine, TimePoint{});
  for (auto _ : state) benchmark::DoNotOptimize(shown.update(*machine, TimePoint{}));
}
BENCHMARK(BM_UnchangedFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
