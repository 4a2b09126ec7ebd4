#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/spine/skeleton_data.h"

namespace kelsa::engine::spine {

struct Bone {
  Placement keyed;  ///< What animations add to the bind pose, in the bone's own frame.
  Affine world{1};  ///< From the bone's frame to the skeleton's.

  [[nodiscard]] Vec2 position() const { return world[2]; }
};

/// A textured rectangle in the skeleton's frame, y up.
struct Quad {
  std::array<Vec2, 4> corners{};  ///< Top left, bottom left, top right, bottom right of the picture.
  Rect uv;                        ///< `min` belongs to the top left corner.
  Vec4 color{1};                  ///< Not premultiplied.
};

/// One posed instance of shared skeleton data. It starts in the bind pose and the default skin.
class Skeleton {
 public:
  explicit Skeleton(std::shared_ptr<const SkeletonData> data);

  void bindPose();

  /// Poses what the animation keys as it is at `time`, and leaves the rest alone.
  void apply(const Animation& animation, float time);

  /// False, and no change, for an unknown name.
  bool setSkin(std::string_view name);

  /// Null for an unknown name. The bone lives, and follows the pose, as long as the skeleton.
  [[nodiscard]] const Bone* findBone(std::string_view name) const;
  [[nodiscard]] const Animation* findAnimation(std::string_view name) const;

  /// Replaces `quads` with the visible attachments, back to front, reusing its memory.
  void emit(std::vector<Quad>& quads) const;

 private:
  void placeBones();

  std::shared_ptr<const SkeletonData> data_;
  const Skin* skin_;
  std::vector<Bone> bones_;
  std::vector<SlotPose> slots_;
};

}  // namespace kelsa::engine::spine
