// One frame's step of eight spark emitters; the argument is the number of live particles in each.

#include <deque>

#include <benchmark/benchmark.h>

#include "models/particles/async_particle_node.h"
#include "tests/support/world.h"

namespace kelsa::dorviknode {
namespace {

constexpr int kEmitters = 8;
constexpr float kSpan = 1.0F / 60;

// Emitters in their steady state, where as many particles are born as die.
struct Scene {
  Scene(const std::string& file, int emitters, std::int64_t particles) {
    world.start();
    service.Initialize();
    const Vec4 rate(static_cast<float>(particles) / 1.5F);
    for (int i = 0; i < emitters; ++i) {
      ParticleNode& node = nodes.emplace_back(world.context, service);
      if (!node.CreateResource(file)) throw std::runtime_error(world.log.errors.front());
      node.AddGeneralAffector(static_cast<int>(engine::Quantity::Rate), 0, rate, rate);
      node.AddGeneralAffector(static_cast<int>(engine::Quantity::Lifetime), 0, Vec4(1), Vec4(2));
      node.SetUp();
      node.Update(2);
    }
  }

  void report(benchmark::State& state) const {
    std::size_t live = 0;
    for (const ParticleNode& node : nodes) live += node.emitter->count();
    state.counters["live"] = static_cast<double>(live);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(live));
  }

  test::World world{{.worker_count = kEmitters}};
  ParticleUpdateService service{world.context};
  std::deque<ParticleNode> nodes;
};

void serial(benchmark::State& state, const char* file) {
  Scene scene(file, kEmitters, state.range());
  for ([[maybe_unused]] auto _ : state) {
    for (ParticleNode& node : scene.nodes) node.Update(kSpan);
  }
  scene.report(state);
}

void parallel(benchmark::State& state, const char* file) {
  Scene scene(file, kEmitters, state.range());
  for ([[maybe_unused]] auto _ : state) {
    for (ParticleNode& node : scene.nodes) node.AsyncUpdate(kSpan);
    scene.service.AsyncUpdate();
  }
  scene.report(state);
}

// One emitter, stepped and drawn at 720 x 1280.
void frame(benchmark::State& state, const char* file) {
  Scene scene(file, 1, state.range());
  for ([[maybe_unused]] auto _ : state) {
    scene.nodes.front().Update(kSpan);
    scene.world.engine.draw();
    scene.world.engine.graphics.finish();
  }
  scene.report(state);
}

void inRealTime(benchmark::internal::Benchmark* benchmark) {
  benchmark->UseRealTime()->Unit(benchmark::kMicrosecond);
}

constexpr char kSparks[] = "docs:particles/sparks.json";
constexpr char kSnow[] = "docs:particles/snow.json";

BENCHMARK_CAPTURE(serial, , kSparks)
    ->Name("particles/serial")
    ->Arg(5'000)
    ->Arg(20'000)
    ->Arg(80'000)
    ->Apply(inRealTime);
BENCHMARK_CAPTURE(parallel, , kSparks)->Name("particles/parallel")->Arg(20'000)->Apply(inRealTime);
BENCHMARK_CAPTURE(serial, , kSnow)->Name("particles/gpu_step")->Arg(20'000)->Apply(inRealTime);
BENCHMARK_CAPTURE(frame, , kSparks)->Name("particles/cpu_frame")->Arg(2'000)->Apply(inRealTime);
BENCHMARK_CAPTURE(frame, , kSnow)->Name("particles/gpu_frame")->Arg(2'000)->Apply(inRealTime);

}  // namespace
}  // namespace kelsa::dorviknode
