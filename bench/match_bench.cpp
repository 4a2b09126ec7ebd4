// Whole matches through the entry object at 60 frames a second of game time, without drawing.

#include <fstream>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "tests/ludo/match/local_host.h"

namespace kelsa::ludo {
namespace {

double residentMegabytes() {
  double size = 0;
  double pages = 0;
  std::ifstream("/proc/self/statm") >> size >> pages;
  return pages * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

/// A person and three computer seats, with props and fences. The memory that the process holds after the
/// tenth and the last match shows whether matches leave anything behind.
void wholeMatch(benchmark::State& state) {
  test::GameHarness table(1, {720, 1280});
  int matches = 0;
  double frames = 0;
  for ([[maybe_unused]] auto _ : state) {
    test::LocalHost host(table);
    host.start(GAME_MAGIC, 4, false);
    if (!host.playToEnd(1.0 / 60)) return state.SkipWithError("the match has stalled");
    table.log.lines.clear();
    frames += host.frames;
    if (++matches == 10) state.counters["MB_after_10"] = residentMegabytes();
  }
  state.counters["MB_after_100"] = residentMegabytes();
  state.counters["frames"] = {frames, benchmark::Counter::kAvgIterations};
}
BENCHMARK(wholeMatch)->Name("ludo/match")->Iterations(100)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelsa::ludo
