/*
 * Draws a frame: it sends the lights, draws the shadow maps and then lets the active cameras draw
 * by sequence number. Lights and shadows come first because main_light_ and the shadow pass's
 * active() decide which technique a material uses. Per camera, gather fills gathered_ and keys_,
 * sorts the keys and copies the calls into sorted_, which clear and the pipeline then read. The
 * calls point at components and their passes, so these must stay in place until the camera has
 * drawn.
 */
#include "engine/scene/renderer.h"

#include <algorithm>
#include <tuple>

#include "engine/scene/engine.h"
#include "engine/scene/light_component.h"

namespace kelsa::engine {
namespace {

using namespace ShaderEntity;
using enum RenderProperty;

bool draws(const CameraComponent& camera, const RenderComponent& render) {
  return render.isRenderProperty(RP_SHOW) && render.GetSequence() == camera.GetSequence() &&
         (render.layer_mask & camera.layerMask()) != 0 && render.node() && render.mesh();
}

// Smaller is further back.
float depthOf(const RenderComponent& render, const Mat4& world, const CameraComponent& camera) {
  const auto layer = render.layerDepth();
  const float depth =
      layer ? *layer + world[3].z : (camera.GetView() * (world * Vec4(render.GetBindBox().center(), 1.0F))).z;
  // A NaN would break the ordering that the sort of the keys depends on.
  return std::isnan(depth) ? 0.0F : depth;
}

}  // namespace

Renderer::Renderer(Engine& engine) : pipeline(engine.graphics), engine_(engine), shadows_(engine) {}

void Renderer::draw() {
  engine_.graphics.activate().sweep();
  sendLights();
  shadows_.draw(pipeline);
  cameras_.clear();
  for (CameraComponent* camera : engine_.scene.cameras) {
    if (!camera->isActive()) continue;
    cameras_.insert(
        std::ranges::upper_bound(cameras_, camera->GetSequence(), {}, &CameraComponent::GetSequence), camera);
  }
  screen_cleared_ = false;
  for (CameraComponent* camera : cameras_) drawCamera(*camera);
  if (!screen_cleared_) engine_.screen().clearColor();
}

void Renderer::sendLights() {
  Vec3 ambient(0.0F);
  std::vector<Vec3> colors;
  std::vector<Vec3> directions;
  std::vector<Vec4> positions;
  std::vector<Vec2> shapes;
  main_light_ = LightType::LT_AMBIENT;
  for (const LightComponent* light : engine_.scene.lights) {
    if (light->type() == LightType::LT_AMBIENT) {
      ambient += light->color();
    } else if (colors.size() < LightComponent::kMaxLights) {
      // The first light that is not ambient sets the type for the whole frame; without one it
      // stays LT_AMBIENT.
      if (colors.empty()) main_light_ = light->type();
      colors.push_back(light->color());
      directions.push_back(light->worldDirection());
      positions.emplace_back(Vec3(light->worldTransform()[3]),
                             light->type() == LightType::LT_DIRECTIONAL ? 0.0F : 1.0F);
      // A 60 degree cone sends the cosine of 30 degrees, about 0.87. The -1 is the cosine of 180
      // degrees, a cone that leaves no direction out.
      shapes.emplace_back(light->range(),
                          light->type() == LightType::LT_SPOT ? std::cos(light->angle() * 0.5F) : -1.0F);
    }
  }
  pipeline.globals.set(LIGHT_AMBIENT, ambient);
  // The count must be read before the next line moves the colours away.
  pipeline.globals.set(LIGHT_COUNT, static_cast<float>(colors.size()));
  pipeline.globals.set(LIGHT_COLOR, std::move(colors));
  pipeline.globals.set(LIGHT_DIRECTION, std::move(directions));
  pipeline.globals.set(LIGHT_POSITION, std::move(positions));
  pipeline.globals.set(LIGHT_SHAPE, std::move(shapes));
}

void Renderer::drawCamera(CameraComponent& camera) {
  // Culling and depth sorting use the camera's view, so it is brought up to date before gather.
  camera.Recalculate();
  RenderTargetEntity& target = camera.target();
  RenderTargetEntity& canvas = camera.post_effects.begin(engine_.graphics, target);
  camera.send(target.size(), pipeline.globals);
  gather(camera);
  clear(canvas);
  pipeline.draw(sorted_);
  camera.post_effects.finish(pipeline, target);
  // Set even when the camera drew into an effect image, since finish has then written to the
  // screen and a later camera must not wipe it.
  if (&target == &engine_.screen()) screen_cleared_ = true;
}

// Cameras on the screen draw over one another, and a flat scene does not pay for a depth buffer.
void Renderer::clear(RenderTargetEntity& target) {
  target.PushRenderTarget();
  if (&target != &engine_.screen() || !screen_cleared_) target.clearColor();
  if (std::ranges::any_of(sorted_, [](const DrawCall& call) { return call.technique->state.depth_test; })) {
    target.clearDepthAndStencil();
  }
}

void Renderer::gather(const CameraComponent& camera) {
  gathered_.clear();
  keys_.clear();
  for (const RenderComponent* render : engine_.scene.renders) {
    if (draws(camera, *render)) gather(camera, *render);
  }
  // The index is unique and follows age, so equal queues and depths keep their order although this
  // sort is not stable.
  std::ranges::sort(keys_, {}, [](const SortKey& key) { return std::tie(key.queue, key.depth, key.index); });
  sorted_.clear();
  for (const SortKey& key : keys_) sorted_.push_back(gathered_[key.index]);
}

void Renderer::gather(const CameraComponent& camera, const RenderComponent& render) {
  // Runs before the transform and the box are read, so its changes to them count. It must not
  // create or destroy render components, as the caller is walking their list.
  if (render.before_draw) render.before_draw();
  const Mat4 world = render.worldTransform();
  const bool cullable = render.isRenderProperty(RP_CULL) && !render.layerDepth();
  for (const MaterialEntity& pass : render.passes()) {
    const Technique& technique = pass.material->under(main_light_, shadows_.active());
    if (cullable && technique.uses_camera && !camera.isVisible(render.GetBindBox(), world)) continue;
    const int queue = technique.state.queue;
    // The index is the place that the call takes in gathered_ below, so the key is pushed first.
    keys_.push_back(
        {queue, queue >= kTransparentQueue ? depthOf(render, world, camera) : 0.0F, gathered_.size()});
    gathered_.push_back(
        {&render, &pass, &technique, world, engine_.dynamic_batching && render.dynamic_batch});
  }
}

}  // namespace kelsa::engine
