// One frame of a mid-game board, to be read as ratios to floor/fullscreen_draw.

#include <benchmark/benchmark.h>

#include "tests/ludo/view/view_harness.h"

namespace kelsa::ludo {
namespace {

void midGameFrame(benchmark::State& state, bool draw) {
  test::ViewHarness table;
  table.open({720, 1280});
  table.layOutMidGame();
  table.engine.draw();  // Uploads the images and compiles the shaders.
  table.engine.graphics.finish();
  int hops = 0;
  for ([[maybe_unused]] auto _ : state) {
    // One chessman is always in the air.
    if (!table.game.isAnimating()) table.game.doMoveChess(1, 2, {1, 1}, {1, 3 + hops++ % 2});
    table.frame();
    if (draw) {
      table.engine.draw();
      table.engine.graphics.finish();
    }
  }
}

void inMicroseconds(benchmark::internal::Benchmark* bench) {
  bench->UseRealTime()->Unit(benchmark::kMicrosecond)->MinWarmUpTime(0.2);
}

BENCHMARK_CAPTURE(midGameFrame, draw, true)->Name("ludo/draw_frame")->Apply(inMicroseconds);
BENCHMARK_CAPTURE(midGameFrame, update, false)->Name("ludo/update_frame")->Apply(inMicroseconds);

}  // namespace
}  // namespace kelsa::ludo
