// How long the window takes per frame: drawing the whole text screen into
// the 720x400 picture, finding that nothing changed (the idle case), and
// scaling the whole picture to the window.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "backends/frame/frame.h"
#include "backends/pixels/sharp_scaler.h"
#include "backends/pixels/text_renderer.h"
#include "console/machine/machine.h"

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
  frame::Frame shown;
  shown.update(*machine, TimePoint{});
  for (auto _ : state) benchmark::DoNotOptimize(shown.update(*machine, TimePoint{}).empty());
}
BENCHMARK(BM_UnchangedFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

// The whole picture scaled anew (a new theme, a resize): full screen on
// 1280x1024 and on full HD, whole steps on full HD, and two windows
// smaller than the picture (reduced by area).
void BM_ScaleWholePicture(benchmark::State& state) {
  const auto machine = busyMachine();
  const pixels::Picture picture = pixels::renderText(machine->screen(), machine->palette, machine->glyphs);
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  std::vector<std::uint32_t> out(static_cast<std::size_t>(width) * height);
  pixels::SharpScaler scaler;
  scaler.resize(width, height);
  const pixels::PixelTarget target{out.data(), width, true};
  for (auto _ : state) {
    scaler.scaleRows(picture, 0, pixels::kPictureHeight - 1, target);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ScaleWholePicture)
    ->ArgNames({"width", "height"})
    ->Args({1280, 960})
    ->Args({1440, 1080})
    ->Args({1440, 800})
    ->Args({640, 480})
    ->Args({480, 360})
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
