/*
 * Draws the shadow maps of one light and sends the values that go with them. draw picks the light;
 * drawMaps takes the opaque and then the transparent camera, for which gather collects the casters
 * and their box, fitLens sets up the lens and drawMap draws. casters_ carries the calls from
 * gather to drawMap, so one camera must be done with both before the next gather.
 */
#include "engine/scene/shadow_pass.h"

#include <algorithm>
#include <utility>

#include "engine/scene/engine.h"
#include "engine/scene/light_component.h"

namespace kelsa::engine {
namespace {

using enum LightType;
using enum RenderProperty;

constexpr std::size_t kCubeFaces = 6;
constexpr Vec3 kCubeDirections[kCubeFaces] = {{1, 0, 0},  {0, 1, 0},  {0, 0, 1},
                                              {-1, 0, 0}, {0, -1, 0}, {0, 0, -1}};
constexpr const char* kMapSlots[] = {"SHADOW_MAP", "SHADOW_TRANSPARENT_MAP"};
constexpr Vec4 kNoCaster{1, 1, 1, 0};
// Room for the filter at a map's edge, and for a limb that swings out of its box.
constexpr float kMargin = 1.1F;

float filterWidth(std::optional<ShadowType> type) {
  return type == ShadowType::ST_SOFT ? 4.0F : 2.0F;
}

bool casts(const RenderComponent& render, const CameraComponent& camera) {
  return render.isRenderProperty(RP_SHOW) && render.isRenderProperty(RP_SHADOW_CASTER) &&
         (render.layer_mask & camera.layerMask()) != 0 && render.node() && render.mesh();
}

// Returns where the camera must stand.
Vec3 fitLens(const LightComponent& light, CameraComponent& camera, const Box& casters) {
  Vec3 eye = light.worldTransform()[3];
  if (!camera.automatic_lens) return eye;
  if (light.type() == LT_DIRECTIONAL) {
    // The diagonal covers the box from any direction. A box of 3 by 4 by 12 has the diagonal 13,
    // so across is 14.3 and the eye stands 7.15 back from the centre, which puts the box midway
    // between the near and far planes.
    const float across = kMargin * glm::length(casters.size());
    camera.CreateOrthographiProjection(across, across, 0.0F, across);
    eye = casters.center() - light.worldDirection() * (across / 2);
  } else {
    const float opening = light.type() == LT_SPOT ? light.angle() : glm::half_pi<float>();
    // A point light's 90 degrees become 99, so neighbouring faces overlap at their edges. The
    // limit holds for wide spots: 150 degrees would give 165 but get 160.
    camera.CreatePerspectiveProjection(std::min(kMargin * opening, glm::radians(160.0F)), 1.0F,
                                       light.range() / 1000, light.range());
  }
  // Keeps the lens automatic, so that the next frame fits it again.
  camera.automatic_lens = true;
  return eye;
}

}  // namespace

void ShadowPass::draw(Pipeline& pipeline) {
  std::size_t place = 0;
  for (const LightComponent* light : engine_.scene.lights) {
    // Must skip and count lights as Renderer::sendLights does, so that place is the light's index
    // in the arrays sent there. Behind an ambient and a directional light, a point light has place
    // 1.
    if (light->type() == LT_AMBIENT || place == LightComponent::kMaxLights) continue;
    if (light->shadowType() && light->node()) {
      send(pipeline, "SHADOW_LIGHT", static_cast<float>(place));
      return drawMaps(pipeline, *light);
    }
    ++place;
  }
  // Empties the map slots once, in the first frame without shadows; later frames have nothing left
  // to unset.
  if (!std::exchange(maps_sent_, false)) return;
  for (const char* slot : kMapSlots) send(pipeline, slot, TexturePtr());
}

void ShadowPass::drawMaps(Pipeline& pipeline, const LightComponent& light) {
  const bool cube = light.type() == LT_POINT;
  // Opaque views start at entry 0 and transparent ones at 6. A light without a cube fills just
  // those two, and the rest stay the identity.
  std::vector<Mat4> views(2 * kCubeFaces, Mat4(1.0F));
  std::vector<Mat4> projections;
  std::vector<Vec2> ranges;
  std::vector<float> filters;
  for (const bool transparent : {false, true}) {
    CameraComponent& camera = transparent ? light.GetTransparentShadowCamera() : light.GetShadowCamera();
    const auto bounds = camera.isActive() ? gather(camera, transparent) : std::nullopt;
    if (bounds) {
      drawMap(pipeline, light, camera, fitLens(light, camera, *bounds),
              std::span(views).subspan(transparent ? kCubeFaces : 0, cube ? kCubeFaces : 1));
    }
    // A camera without casters sends a null texture and a filter of 0, but still takes its entry
    // in the arrays, so index 1 stays the transparent one.
    send(pipeline, kMapSlots[transparent], bounds ? camera.target().GetAttachment() : nullptr);
    projections.push_back(camera.GetProject());
    ranges.emplace_back(camera.GetNear(), camera.GetFar());
    filters.push_back(bounds ? filterWidth(light.shadowType()) : 0.0F);
  }
  send(pipeline, "SHADOW_VIEW", std::move(views));
  send(pipeline, "SHADOW_PROJECTION", std::move(projections));
  send(pipeline, "SHADOW_RANGE", std::move(ranges));
  send(pipeline, "SHADOW_FILTER", std::move(filters));
  send(pipeline, "SHADOW_ORIGIN", Vec4(Vec3(light.worldTransform()[3]), cube ? 1.0F : 0.0F));
  maps_sent_ = true;
}

std::optional<Box> ShadowPass::gather(const CameraComponent& camera, bool transparent) {
  casters_.clear();
  std::optional<Box> bounds;
  for (const RenderComponent* render : engine_.scene.renders) {
    if (!casts(*render, camera)) continue;
    for (const MaterialEntity& pass : render->passes()) {
      const auto& caster = pass.material->caster;
      if (!caster || (caster->state.queue >= kTransparentQueue) != transparent) continue;
      if (render->before_draw) render->before_draw();
      const Mat4& world =
          casters_.emplace_back(DrawCall{render, &pass, &*caster, render->worldTransform()}).world;
      for (int i = 0; i < 8; ++i) {
        const Vec3 corner = world * Vec4(render->GetBindBox().corner(i), 1.0F);
        // Starts from the first corner, since a box begun at the origin would stretch to it.
        bounds = bounds.value_or(Box{corner, corner}).merged({corner, corner});
      }
    }
  }
  return bounds;
}

void ShadowPass::drawMap(Pipeline& pipeline, const LightComponent& light, CameraComponent& camera, Vec3 eye,
                         std::span<Mat4> views) {
  if (!camera.hasOwnTarget()) camera.CreateRenderTarget();
  RenderTargetEntity& map = camera.target();
  map.setClearColor(kNoCaster);
  map.clearColor();
  map.clearDepthAndStencil();
  const bool cube = views.size() == kCubeFaces;
  const IVec2 tile = cube ? map.size() / kCubeTiles : map.size();
  for (int face = 0; face < std::ssize(views); ++face) {
    const Vec3 forward = cube ? kCubeDirections[face] : light.worldDirection();
    // An up vector parallel to forward gives no usable view, so steep directions take z instead.
    camera.aim(eye, forward, std::abs(forward.y) < 0.99F ? Vec3(0, 1, 0) : Vec3(0, 0, 1));
    camera.Recalculate();
    camera.send(tile, pipeline.globals);
    views[face] = camera.GetView();
    // In a cube map of 1536 by 1024 a tile is 512 square, and face 4 goes to column 1 of row 1, at
    // (512, 512).
    map.pushRegion(tile * IVec2(face % kCubeTiles.x, face / kCubeTiles.x), tile);
    pipeline.draw(casters_);
  }
}

void ShadowPass::send(Pipeline& pipeline, std::string_view slot, Parameter value) {
  pipeline.globals.set(engine_.graphics.materials.NewParameterSlot(SlotKind::UNIFORM, slot),
                       std::move(value));
}

}  // namespace kelsa::engine
