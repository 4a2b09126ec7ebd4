#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/gfx/material.h"
#include "engine/scene/node.h"
#include "engine/spine/animation_queue.h"
#include "engine/spine/skeleton.h"

namespace kelsa::engine {
class RenderComponent;
}

namespace kelsa::engine::spine {

/// A skeleton with its animation queue. It keeps the mesh of a render component in the skeleton's pose.
class SpineComponent : public Component {
 public:
  /// The render component belongs to the same node.
  SpineComponent(Engine& engine, RenderComponent& render) : engine_(engine), render_(render) {}

  /// First the atlas, then the skeleton.
  void PushMetadata(PathMetadata file) { pushed_.push_back(std::move(file.path)); }

  /// Loads the pushed files, and the material pushed to the render component. All components of the same
  /// files share what was read. False, with an error line, when something does not load.
  [[nodiscard]] bool CreateResource();

  /// An unknown animation is logged and ends at once.
  void PushAnimation(std::string_view name, bool loop, float delay);
  void ClearAnimation() { queue_.clear(); }
  Status UpdateAnimation(float dt);
  void BindPose();
  bool SetSkin(std::string_view name);
  /// Null for an unknown name. Valid until the next CreateResource.
  [[nodiscard]] const Bone* FindBone(std::string_view name) const;

 private:
  void writeMesh();

  Engine& engine_;
  RenderComponent& render_;
  std::vector<std::string> pushed_;
  std::string file_;
  std::optional<Skeleton> skeleton_;
  AnimationQueue queue_;
  std::vector<Quad> quads_;
};

}  // namespace kelsa::engine::spine
