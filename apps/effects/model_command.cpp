/*
 * Draws one frame of a model folder into a square PNG. The model is loaded, checked and set to its
 * frame, and then Lighting builds lights, a floor and a camera from the model's box. The scene is
 * drawn large into a texture, which a second camera shows on a quad at the picture's size. The
 * check has to come before Lighting, whose camera distance makes no sense for an empty box.
 */
#include "apps/effects/model_command.h"

#include <tuple>

#include <fmt/core.h>

#include "apps/effects/offscreen_host.h"
#include "framework/nodes/defiend.h"
#include "framework/nodes/light_node.h"
#include "framework/nodes/quad_node.h"
#include "models/preloading.h"
#include "models/toon/chara_model_toon_node.h"

namespace kelsa::desktop {
namespace {

using namespace engine;
using namespace dorviknode;

// The camera's aspect of 1 and the equal treatment of width and height in frame both rely on this
// being square.
constexpr IVec2 kPictureSize{720, 720};
constexpr Vec4 kBackground{0.93F, 0.92F, 0.9F, 1.0F};
constexpr float kFieldOfView = glm::radians(26.0F);
/// The share of the picture's width left free on each side of the model's box.
constexpr float kMargin = 0.05F;

/// Lights and a camera around a box, on a floor that shows only shadows.
class Lighting {
 public:
  Lighting(Context& context, const Box& box)
      : ambient_(context, LightType::LT_AMBIENT),
        key_(context, LightType::LT_DIRECTIONAL),
        fill_(context, LightType::LT_DIRECTIONAL),
        floor_(context),
        camera_(context),
        screen_(context),
        screen_camera_(context) {
    light();
    layFloor(box);
    frame(box);
    showSmoothly(context.engine);
  }

 private:
  void light() {
    ambient_.SetColor({0.6F, 0.55F, 0.56F});
    key_.SetColor({0.52F, 0.5F, 0.44F});
    key_.SetLocalDirection({0.55F, -0.75F, -0.7F});
    // Only this light casts shadows, and they are all that the floor shows. The fill light's
    // direction has the opposite signs in x and y, so it reaches the sides that the key light
    // leaves dark.
    key_.EnableShadowCaster(ShadowType::ST_SOFT);
    fill_.SetColor({0.24F, 0.2F, 0.2F});
    fill_.SetLocalDirection({-0.6F, 0.5F, -0.6F});
  }

  void layFloor(const Box& box) {
    std::ignore = floor_.CreateResource("comm:documents/material/shadowcatcher.material");
    // A quarter turn back about x takes the +z axis to +y, which lays the upright quad flat,
    // facing up.
    floor_.SetLocalRotation(glm::angleAxis(-glm::half_pi<float>(), Vec3(1, 0, 0)));
    floor_.SetLocalPosition(box.center().x, box.min.y, box.center().z);
    // Twice the box's diagonal leaves room for shadows beyond the model. A box of 1 by 2 by 1 has
    // a diagonal of 2.45 and gets a floor 4.90 wide.
    floor_.SetLocalScale(Vec3(2 * glm::length(box.size())));
  }

  // From the front, a little to the right and above, and as near as shows every corner within the margin.
  void frame(const Box& box) {
    const Vec3 back = glm::normalize(Vec3(0.25F, 0.2F, 1.0F));
    // quatLookAt turns view axes into world axes; the conjugate of a unit quaternion is its
    // inverse, so this goes from world to view. The camera looks along -z there, and a larger z is
    // nearer to it.
    const Quat to_view = glm::conjugate(glm::quatLookAt(-back, Vec3(0, 1, 0)));
    // Half the picture's width at distance 1, less the margins: tan(13°) is 0.231, and 0.9 of it
    // is 0.208.
    const float reach = std::tan(kFieldOfView / 2) * (1.0F - 2.0F * kMargin);
    float distance = 0.0F;
    for (int i = 0; i < 8; ++i) {
      const Vec3 corner = to_view * (box.corner(i) - box.center());
      // A corner fits when its offset is at most reach times its depth, which is distance minus z.
      // Solved for the distance, a corner at x 0.5, y 1, z 0.5 needs 0.5 + 1 / 0.208, about 5.31.
      // The largest need among the eight corners wins.
      distance = std::max(distance, corner.z + std::max(std::abs(corner.x), std::abs(corner.y)) / reach);
    }
    // The clipping planes follow the distance, so models of any scale keep the same depth ratio.
    // At 5.31 they lie at 0.27 and 21.2.
    camera_.CreatePerspectiveProjection(kFieldOfView, 1.0F, distance / 20, distance * 4);
    camera_.LookAt(box.center() + back * distance, box.center(), {0, 1, 0});
    camera_.Activate();
  }

  // Drawn at twice the size and shrunk, which smooths the edges.
  void showSmoothly(Engine& engine) {
    // 1440 pixels a side, so each pixel of the picture covers four of these.
    const auto large = std::make_shared<RenderTargetEntity>(
        engine.graphics,
        RenderTargetMetadata{.size = 2 * kPictureSize, .clear_color = kBackground, .depth = true});
    camera_.AttachRenderTarget(large);
    std::ignore = screen_.CreateResource(defiend::blit_material_path, true);
    screen_.SetParameter(ShaderEntity::TEXTURE_DIFFUSE, large->GetAttachment());
    // The quad shows the texture that camera_ fills, so it and its camera get a sequence number of
    // their own, to be drawn after the scene.
    screen_.SetSequence(1);
    screen_camera_.SetSequence(1);
    screen_camera_.Activate();
  }

  LightNode ambient_;
  LightNode key_;
  LightNode fill_;
  QuadNode floor_;
  CameraNode camera_;
  QuadNode screen_;
  CameraNode screen_camera_;
};

void checkModel(CommandLog& log, const ModelNode& model, const ModelOptions& options) {
  const auto require = [&](bool ok, const std::string& text) {
    log.require(ok, options.folder + ": " + text);
  };
  require(!options.retarget || model.GetSkinNode(), "has no shared skeleton to retarget");
  require(!model.nodes.empty(), options.toon ? "has no mesh of the toon table" : "has no meshes");
  // The length is zero only when all three sides are, so a flat model passes.
  require(glm::length(model.GetBindBox().size()) > 0.0F, "the bounding boxes are empty");
  const int frames = model.GetFrameCount();
  // With 30 frames, 0 to 29 pass and 30 is refused. A model with no frames accepts any number and
  // gets the warning below unless it is 0.
  require(frames == 0 || (options.frame >= 0 && options.frame < frames),
          fmt::format("has the frames 0 to {}", frames - 1));
  if (frames == 0 && options.frame != 0)
    log.WARNING(options.folder + ": is not skinned, so all frames are alike");
  if (options.toon && model.version != 2) log.WARNING(options.folder + ": only version 2 gets toon shading");
}

}  // namespace

void runModel(CommandLog& log, const ModelOptions& options) {
  OffscreenHost host(log, {.size = kPictureSize});
  pbrlighting::Initialize(host.context);
  const auto model = options.toon ? std::make_unique<charaModelToonNode>(host.context)
                                  : std::make_unique<ModelNode>(host.context);
  log.require(model->CreateResource(options.folder, {}, MemoryUse::MU_STATIC, options.retarget),
              "cannot load " + options.folder);
  checkModel(log, *model, options);
  model->Reset(options.frame);
  // Not used by name again, but its nodes light and frame the scene, so it has to live until the
  // screen is drawn.
  const Lighting lighting(host.context, model->GetBindBox());
  host.savePng(host.drawScreen(), options.output);
}

}  // namespace kelsa::desktop
