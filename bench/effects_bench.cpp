// One post-effect entity's work on a frame of 720 x 1280. Read as ratios to floor/fullscreen_draw.

#include <tuple>

#include <benchmark/benchmark.h>

#include "effects/face/facelift.h"
#include "effects/module_table.h"
#include "engine/scene/engine.h"
#include "engine/scene/post_effect_entity.h"
#include "framework/nodes/camera_node.h"
#include "framework/nodes/defiend.h"
#include "tests/support/synthetic_face.h"

namespace kelsa::engine {
namespace {

// A picture with edges and lights, since the cost of anti-aliasing depends on what it finds.
void paintScene(Engine& engine, RenderTargetEntity& scene) {
  RenderObjectEntity quad(engine.graphics);
  quad.PushMetadata(PathMetadata{defiend::blit_material_path});
  quad.PushMetadata(quadMesh());
  quad.PushMetadata(RenderObjectTextureMetadata{
      ShaderEntity::TEXTURE_DIFFUSE, {"docs:samples/lighthouse.png", {.filter = TextureFilter::TF_NEAREST}}});
  std::ignore = quad.CreateResource();
  scene.clearColor();
  quad.Draw(engine.renderer.pipeline);
}

struct Stage {
  Stage() {
    installPostEffects(engine);
    paintScene(engine, scene);
  }

  void process(PostEffectEntity& effect) {
    effect.process(engine.renderer.pipeline, scene, scene, output);
    engine.graphics.finish();
  }

  Log log;
  Engine engine{log, {.folders = Folders::besideProgram(".")}};
  RenderTargetEntity scene{engine.graphics, {.size = engine.GetResolution()}};
  RenderTargetEntity output{engine.graphics, {.size = engine.GetResolution()}};
};

void postEffect(benchmark::State& state, const char* module) {
  Stage stage;
  PostEffectEntity effect(stage.engine);
  if (!effect.CreateResource(modulePath(module))) return state.SkipWithError("the module does not load");
  for ([[maybe_unused]] auto _ : state) stage.process(effect);
}

// Three faces and every kind of reshaping, the controller's work included.
void faceLift(benchmark::State& state) {
  Stage stage;
  Context context(stage.engine, {});
  test::GivenFaces detector(context);
  detector.faces.emplace();
  for (const Vec2 center : {Vec2(190, 380), Vec2(530, 450), Vec2(340, 860)}) {
    detector.faces->push_back(test::SyntheticFace(stage.engine.files, center, 90).record(stage.scene.size()));
  }
  dorviknode::CameraNode camera(context);
  facelift lift(context, detector);
  lift.Initialize(camera);
  if (!lift.post) return state.SkipWithError("the module does not load");
  for (const auto& [name, kind] : lift.tableTF) lift.setWarpLevel(kind, 60);
  detector.AddNewframeCallback(lift.NewframeCallback());

  for ([[maybe_unused]] auto _ : state) {
    detector.Update();
    stage.process(*lift.post->post);
  }
}

void inRealTime(benchmark::internal::Benchmark* bench) {
  bench->UseRealTime()->Unit(benchmark::kMicrosecond)->MinWarmUpTime(0.2);
}

BENCHMARK_CAPTURE(postEffect, invert, "posteffect/invert")->Name("effects/invert")->Apply(inRealTime);
BENCHMARK_CAPTURE(postEffect, bloom, "posteffect/bloom")->Name("effects/bloom")->Apply(inRealTime);
BENCHMARK_CAPTURE(postEffect, mlaa, "posteffect/mlaa")->Name("effects/mlaa")->Apply(inRealTime);
BENCHMARK(faceLift)->Name("effects/facelift")->Apply(inRealTime);

}  // namespace
}  // namespace kelsa::engine
