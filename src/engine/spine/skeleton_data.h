#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/mat3x2.hpp>

#include "engine/core/math.h"
#include "engine/spine/atlas.h"
#include "engine/spine/timeline.h"

namespace kelsa::engine::spine {

/// A 2D affine map; its columns are the x axis, the y axis and the origin.
using Affine = glm::mat3x2;

/// Scales, then turns counter-clockwise, then moves.
struct Placement {
  Vec2 position{};
  float degrees = 0;
  Vec2 scale{1, 1};

  [[nodiscard]] Affine matrix() const;
};

struct BoneData {
  std::string name;
  std::optional<std::size_t> parent;  ///< Always an earlier bone.
  Affine bind{1};
};

/// What a slot shows.
struct SlotPose {
  static constexpr int kNothing = -1;

  int attachment = kNothing;  ///< Index into a Skin.
  Vec4 color{1};
};

struct SlotData {
  std::string name;
  std::size_t bone = 0;
  SlotPose bind;
};

/// A region laid out in the frame of a bone.
struct Attachment {
  std::array<Vec2, 4> corners{};  ///< Top left, bottom left, top right, bottom right.
  Rect uv;
};

/// One entry for each attachment name of the skeleton, with the default skin already filling the gaps.
using Skin = std::vector<std::optional<Attachment>>;

/// The content of a .skel file; see docs/skeletons.md. It never changes, so all its skeletons share it.
struct SkeletonData {
  static constexpr const char* kDefaultSkin = "default";

  /// Throws ResourceError naming `file` and the key. The atlas is not needed afterwards.
  static SkeletonData parse(std::string_view text, std::string_view file, const Atlas& atlas);

  std::string image;  ///< The atlas's.
  std::vector<BoneData> bones;
  std::vector<SlotData> slots;  ///< Back to front.
  std::map<std::string, Skin, std::less<>> skins;
  std::map<std::string, Animation, std::less<>> animations;
};

}  // namespace kelsa::engine::spine
