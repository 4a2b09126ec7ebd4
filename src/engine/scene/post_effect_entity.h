#pragma once

#include <array>
#include <vector>

#include "engine/scene/post_effect_script.h"

namespace kelsa::engine {

class Engine;

/// One loaded post-effect module, and the host that makes the module's render objects and targets. The module
/// owns them: one that it drops is released.
class PostEffectEntity {
 public:
  explicit PostEffectEntity(Engine& engine) : engine(engine) {}

  /// Loads the module through the engine's `load_post_effect` and initialises it. False, with an error line,
  /// when there is no such module, it throws, or one of its materials is broken.
  [[nodiscard]] bool CreateResource(const std::string& path);

  void SetQueue(int queue) { queue_ = queue; }
  [[nodiscard]] int queue() const { return queue_; }
  void Enable() { enabled_ = true; }
  void Disable() { enabled_ = false; }
  [[nodiscard]] bool runs() const { return enabled_ && script_; }

  /// Stores a value in the module's field. False when the module has no such field.
  bool SetParameter(std::string_view name, const ScriptValue& value);

  /// The loaded module, for the operations of its own class; else null.
  [[nodiscard]] PostEffectScript* script() const { return script_.get(); }

  /// Those that the module holds, in the order they were made.
  [[nodiscard]] std::vector<RenderObjectPtr> GetRenderObject() const;
  /// The first one made from that material, or null.
  [[nodiscard]] RenderObjectPtr GetRenderObject(std::string_view material_path) const;

  /// For the module. The default mesh covers the target and shows a render target upright.
  [[nodiscard]] RenderObjectPtr CreateRenderObject(const std::string& material_path,
                                                   RenderObjectMeshMetadate mesh = quadMesh(true));
  /// For the module. A fractional size is rounded up.
  [[nodiscard]] RenderTargetPtr CreateRenderTarget(SwapTag tag, Vec2 size,
                                                   TextureFilter filter = TextureFilter::TF_LINEAR);

  void process(Pipeline& pipeline, RenderTargetEntity& original, RenderTargetEntity& scene,
               RenderTargetEntity& output);

  Engine& engine;

 private:
  std::vector<std::weak_ptr<RenderObjectEntity>> objects_;
  std::unique_ptr<PostEffectScript> script_;
  IVec2 size_{};
  int queue_ = 0;
  bool enabled_ = true;
  bool broken_ = false;
};

/// The post effects of one camera, which it does not own. Equal queue numbers run in the order attached.
class PostEffectChain {
 public:
  void attach(const std::shared_ptr<PostEffectEntity>& effect);
  void detach(const PostEffectEntity& effect);

  /// Where the camera must draw so that `finish` leaves the processed picture in `target`.
  [[nodiscard]] RenderTargetEntity& begin(Graphics& graphics, RenderTargetEntity& target);
  void finish(Pipeline& pipeline, RenderTargetEntity& target);

 private:
  std::vector<std::weak_ptr<PostEffectEntity>> attached_;
  std::vector<std::shared_ptr<PostEffectEntity>> running_;
  /// The camera's own picture, then the two that the effects take turns to write.
  std::array<std::unique_ptr<RenderTargetEntity>, 3> images_;
};

}  // namespace kelsa::engine
