// One post-effect entity's work on a frame of 720 x 1280. Read as ratios to floor/fullscreen_draw.

#include <benchmark/benchmark.h>

#include "effects/module_table.h"
#include "engine/scene/engine.h"
#include "engine/scene/post_effect_entity.h"
#include "framework/nodes/defiend.h"

namespace kelsa::engine {
namespace {

// A picture with edges and lights, since the cost of anti-aliasing depends on what it finds.
void paintScene(Engine& engine, RenderTargetEntity& scene) {
  RenderObjectEntity quad(engine.graphics);
  quad.PushMetadata(PathMetadata{defiend::blit_material_path});
  quad.PushMetadata(quadMesh());
  quad.PushMetadata(RenderObjectTextureMetadata{
      ShaderEntity::TEXTURE_DIFFUSE, {"docs:samples/lighthouse.png", {.filter = TextureFilter::TF_NEAREST}}});
  quad.CreateResource();
  scene.clearColor();
  quad.Draw(engine.renderer.pipeline);
}

void postEffect(benchmark::State& state, const char* module) {
  Log log;
  Engine engine(log, {.folders = Folders::besideProgram(".")});
  installPostEffects(engine);
  RenderTargetEntity scene(engine.graphics, {.size = engine.GetResolution()});
  RenderTargetEntity output(engine.graphics, {.size = engine.GetResolution()});
  paintScene(engine, scene);
  PostEffectEntity effect(engine);
  if (!effect.CreateResource(modulePath(module))) return state.SkipWithError("the module does not load");

  for ([[maybe_unused]] auto _ : state) {
    effect.process(engine.renderer.pipeline, scene, scene, output);
    engine.graphics.finish();
  }
}

void inRealTime(benchmark::internal::Benchmark* bench) {
  bench->UseRealTime()->Unit(benchmark::kMicrosecond)->MinWarmUpTime(0.2);
}

BENCHMARK_CAPTURE(postEffect, invert, "posteffect/invert")->Name("effects/invert")->Apply(inRealTime);
BENCHMARK_CAPTURE(postEffect, bloom, "posteffect/bloom")->Name("effects/bloom")->Apply(inRealTime);
BENCHMARK_CAPTURE(postEffect, mlaa, "posteffect/mlaa")->Name("effects/mlaa")->Apply(inRealTime);

}  // namespace
}  // namespace kelsa::engine
