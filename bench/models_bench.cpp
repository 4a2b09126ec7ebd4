#include <benchmark/benchmark.h>

#include "framework/nodes/light_node.h"
#include "models/model_node.h"
#include "tests/support/world.h"

namespace kelsa::dorviknode {
namespace {

// The sample figure fills a 720 x 1280 screen: animation, skinning, lighting and outline.
void skinnedFrame(benchmark::State& state, bool shadows) {
  test::World world;
  CameraNode camera(world.context);
  camera.LookAt({0, 0.7F, 1.6F}, {0, 0.7F, 0}, {0, 1, 0});
  camera.Activate();
  LightNode sun(world.context, engine::LightType::LT_DIRECTIONAL);
  sun.SetLocalDirection({0.5F, -0.7F, -0.7F});
  if (shadows) sun.EnableShadowCaster(engine::ShadowType::ST_SOFT);
  ModelNode figure(world.context);
  if (!figure.CreateResource("docs:models/figure"))
    return state.SkipWithError("the sample figure does not load");
  figure.SetLoop(true);

  const auto frame = [&] {
    figure.UpdateAnimation(1.0 / 60);
    world.engine.draw();
    world.engine.graphics.finish();
  };
  frame();  // The driver compiles the shaders now.
  for ([[maybe_unused]] auto _ : state) frame();
}
BENCHMARK_CAPTURE(skinnedFrame, plain, false)
    ->Name("models/skinned_frame")
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(skinnedFrame, shadowed, true)
    ->Name("models/shadowed_frame")
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kelsa::dorviknode
