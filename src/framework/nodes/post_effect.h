#pragma once

#include <functional>
#include <map>

#include "engine/scene/post_effect_entity.h"
#include "framework/context.h"

namespace kelsa::dorviknode {

/// A full-screen effect that a camera runs. It is not a scene node.
///
///     blur.CreateResource("comm:script/dorvikutility/posteffect/fastblur");
///     blur.RegisterParameter("Blurriness");
///     blur["Blurriness"](2.5);
///     camera.AttachPostEffect(&blur);
class PostEffect {
 public:
  /// A number, a boolean, a text or an engine value. A setter throws std::invalid_argument for no value, for
  /// a list on its way to a module's field, and for a text on its way to a material.
  using Value = std::variant<std::monostate, double, bool, std::string, engine::Parameter>;

  /// Returns whether a material or the module took the value.
  using Setter = std::function<bool(const Value&)>;

  explicit PostEffect(Context& context) : post(std::make_shared<engine::PostEffectEntity>(context.engine)) {}
  PostEffect(const PostEffect&) = delete;
  PostEffect& operator=(const PostEffect&) = delete;

  [[nodiscard]] const std::shared_ptr<engine::PostEffectEntity>& GetPostEffect() const { return post; }

  /// Loads the module; the setters of an earlier one go.
  [[nodiscard]] bool CreateResource(const std::string& scriptpath);

  /// Makes the setter of that name, after CreateResource. It sets the slot on the render object made from
  /// `materialPath`; without a path on the first render object that has the slot, or else the module's field.
  void RegisterParameter(const std::string& slotName,
                         const std::optional<std::string>& materialPath = std::nullopt);

  /// Throws std::out_of_range for a name that was never registered.
  [[nodiscard]] const Setter& operator[](std::string_view slotName) const;

  void Enable() { post->Enable(); }
  void Disable() { post->Disable(); }
  void SetQueue(int queue) { post->SetQueue(queue); }

  const std::shared_ptr<engine::PostEffectEntity> post;

 private:
  [[nodiscard]] Setter RegisterParameterWithMaterial(const std::string& slotName,
                                                     const std::string& materialPath) const;
  [[nodiscard]] Setter searchParameter(const std::string& slotName) const;

  std::map<std::string, Setter, std::less<>> setters_;
};

}  // namespace kelsa::dorviknode
