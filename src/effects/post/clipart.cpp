/*
 * Scales a picture into a target of the view's size, then blends that target with the scene. The
 * picture and its JSON settings come in through setField, which merely stores them; the next
 * Process or Resizeview takes up what has changed. Settings that cannot be read leave the last
 * good ones in force.
 */
#include <glm/ext/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include "effects/pass.h"
#include "effects/post/fields.h"
#include "effects/post/modules.h"
#include "engine/core/guarded.h"
#include "engine/core/json_field.h"
#include "engine/scene/engine.h"
#include "framework/kelsajson.h"

namespace kelsa {
namespace {

using namespace engine;
using nlohmann::json;

enum class Transform { Match, Pixel, Fill, Fit };

struct ClipArtConfig {
  Vec2 size{4};
  Transform transform = Transform::Match;
  bool screen = false;
};

Transform toTransform(const JsonField& name) {
  if (name.is("pixel")) return Transform::Pixel;
  if (name.is("fill")) return Transform::Fill;
  return name.is("fit") ? Transform::Fit : Transform::Match;
}

// A text that does not load becomes a null document, so the look-ups below have something to work
// on.
ClipArtConfig readConfig(const std::string& text) {
  const json document = JsonCache::LoadJsonString(text).value_or(json());
  const JsonField config(document);
  ClipArtConfig read{.size = config["size"].firstNumbers(2)};
  if (const auto transform = config.find("transform")) read.transform = toTransform(*transform);
  if (const auto blend = config.find("blend")) read.screen = blend->is("screen");
  // These two modes divide by the aspect ratio. A width of 0 makes it 0, a height of 0 makes it
  // infinite, and 0 by 0 makes it NaN; isnormal refuses all three.
  const bool keeps_proportions = read.transform == Transform::Fill || read.transform == Transform::Fit;
  if (keeps_proportions && !std::isnormal(read.size.x / read.size.y)) {
    config["size"].fail("has no area to scale");
  }
  return read;
}

// The largest size of the same proportions that stays inside the view: 200 x 100 in a view of 100
// x 100 gives 100 x 50.
Vec2 FitIn(Vec2 picture, Vec2 view) {
  const float aspect = picture.x / picture.y;
  return aspect >= view.x / view.y ? Vec2(view.x, view.x / aspect) : Vec2(view.y * aspect, view.y);
}

// The smallest size of the same proportions that covers the view: 200 x 100 in a view of 100 x 100
// gives 200 x 100, which sticks out at the sides.
Vec2 FillIn(Vec2 picture, Vec2 view) {
  const float aspect = picture.x / picture.y;
  return aspect <= view.x / view.y ? Vec2(view.x, view.x / aspect) : Vec2(view.y * aspect, view.y);
}

Vec2 shownSize(const ClipArtConfig& config, Vec2 view) {
  if (config.transform == Transform::Pixel) return config.size;
  if (config.transform == Transform::Fill) return FillIn(config.size, view);
  return config.transform == Transform::Fit ? FitIn(config.size, view) : view;
}

class ClipArt : public PostEffectScript {
 public:
  int Initialize(PostEffectEntity& host, Vec2 size) override {
    host_ = &host;
    CLIPART_TRANSFORM = uniformSlot(host, "CLIPART_TRANSFORM");
    uniformSlot(host, "CLIPART_BLEND");
    TEXTURE_CLIPART = uniformSlot(host, "TEXTURE_CLIPART");
    transform_renderer_ = host.CreateRenderObject(effectMaterial("clipart_transform"));
    // Comes after the slots and the transform object, because it already sends the texture and the
    // matrix to them.
    Resizeview(size);
    return order;
  }

  void Resizeview(Vec2 size) override {
    target_size_ = size;
    transform_target_ =
        std::make_shared<RenderTargetEntity>(host_->engine.graphics, RenderTargetMetadata{.size = size});
    sendChangedTexture();
    readChangedConfig();
    // Runs whether or not the settings are new, since the scale also depends on the view's size.
    applyConfig();
  }

  void Process(Pipeline& pipeline, RenderTargetEntity& /*Original*/, RenderTargetEntity& Scene,
               RenderTargetEntity& Output) override {
    sendChangedTexture();
    if (readChangedConfig()) applyConfig();
    // The picture may cover just a part of the target, and the rest must not keep the last frame's
    // pixels.
    transform_target_->clearColor();
    transform_renderer_->Draw(pipeline);
    // Sent for each draw, because a resize replaces the target and applyConfig replaces the blend
    // object.
    blend_renderer_->SetParameter(TEXTURE_CLIPART, transform_target_->GetAttachment());
    drawPass(pipeline, *blend_renderer_, Scene, Output);
  }

  bool setField(std::string_view name, const ScriptValue& value) override {
    return storeField({{"clipartTexture", &clipartTexture.value}, {"clipartConfig", &clipartConfig.value}},
                      name, value);
  }

 private:
  static constexpr int order = 100;

  void sendChangedTexture() {
    if (clipartTexture.takeChange())
      transform_renderer_->SetParameter(ShaderEntity::TEXTURE_DIFFUSE, clipartTexture.value);
  }

  /// Whether there is a new, good one.
  bool readChangedConfig() {
    if (!clipartConfig.takeChange()) return false;
    bool good = false;
    runRefusing(host_->engine.log, "clipart: clipartConfig", [&] {
      // If this throws, the assignment and the flag are both skipped, and `config_` stays as it
      // was.
      config_ = readConfig(clipartConfig.value);
      good = true;
    });
    return good;
  }

  void applyConfig() {
    // The blend mode is a choice of material, so a change of mode needs another render object.
    blend_renderer_ = host_->CreateRenderObject(
        effectMaterial(config_.screen ? "clipart_blend_screen" : "clipart_blend_alpha"));
    // The picture's share of the view on each axis: in pixel mode, 100 x 50 in a view of 200 x 200
    // gives (0.5, 0.25). Match gives (1, 1).
    const Vec2 scale = shownSize(config_, target_size_) / target_size_;
    transform_renderer_->SetParameter(CLIPART_TRANSFORM, glm::scale(Mat4(1), Vec3(scale, 1)));
  }

  TextureField clipartTexture{emptyTexture()};
  TextField clipartConfig{R"({"blend":"alpha","size":[4,4],"transform":"match"})"};

  PostEffectEntity* host_ = nullptr;
  Vec2 target_size_{};
  ClipArtConfig config_;  ///< The last good one.
  Slot CLIPART_TRANSFORM{};
  Slot TEXTURE_CLIPART{};
  RenderObjectPtr transform_renderer_;
  RenderObjectPtr blend_renderer_;
  RenderTargetPtr transform_target_;
};

}  // namespace

ModulePtr makeClipArt() {
  return std::make_unique<ClipArt>();
}

}  // namespace kelsa
