#pragma once

#include "engine/model/rig.h"
#include "engine/scene/render_component.h"

namespace kelsa::engine {

class SkeletonComponent;

/// Bends a mesh with a skeleton: before each draw it hands the material the bones as they stand then.
/// Attach it to the render component's node.
class SkinComponent : public Component {
 public:
  /// With `has_scale` the bones go out as matrices, else as dual quaternions.
  SkinComponent(Engine& engine, RenderComponent& render, bool has_scale);
  ~SkinComponent() override;

  /// `mesh_path` is the file that the render component was created from. False, with an error line, when the
  /// skeleton lacks one of its joints or a material has no room for them; the mesh then stays as it is.
  bool Bind(const SkeletonComponent& skeleton, const std::string& mesh_path);

 private:
  struct Bone {
    std::optional<int> joint;
    Mat4 inverse_bind;
  };

  [[nodiscard]] std::size_t capacity() const;
  void sendBones();

  Engine& engine_;
  RenderComponent& render_;
  bool has_scale_;
  Slot bones_slot_;
  std::shared_ptr<const Rig> rig_;
  std::vector<Bone> bones_;
  std::vector<Mat4> matrices_;
};

}  // namespace kelsa::engine
