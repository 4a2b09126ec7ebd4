#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace kelsa::engine {

class FileSystem;

/// A joint's place within its parent.
struct JointPose {
  Vec3 position{0.0F};
  Quat rotation = kNoRotation;
  Vec3 scale{1.0F};

  /// Drops any shear. A mirroring matrix gives a negative x scale.
  [[nodiscard]] static JointPose fromMatrix(const Mat4& matrix);
  [[nodiscard]] Mat4 matrix() const;
};

struct JointData {
  std::string name;  ///< Unique in its file.
  int parent = -1;   ///< Always an earlier joint; -1 for a root.
  JointPose rest;
};

/// The cubic from one value to the next with the given slopes, for `t` from 0 to 1.
[[nodiscard]] Vec4 hermite(Vec4 from, Vec4 slope_out, Vec4 slope_in, Vec4 to, float t);

/// The key frames of one property of one joint.
struct JointTrack {
  enum class Property { Position, Rotation, Scale };
  enum class Curve { Step, Linear, Cubic };

  /// Holds the first and the last key outside their times. A rotation is (x, y, z, w).
  [[nodiscard]] Vec4 sample(float seconds) const;

  int joint = 0;
  Property property = Property::Rotation;
  Curve curve = Curve::Linear;
  std::vector<float> times;  ///< Ascending, and never empty.
  std::vector<Vec4> values;  ///< One per key; on a cubic curve three: slope in, value, slope out.
};

/// A joint that moves vertices.
struct MeshBone {
  int joint = 0;
  Mat4 inverse_bind{1.0F};  ///< From the mesh to the joint.
  bool rigid = false;       ///< Carries a part without a skin, which stays put if a skeleton lacks the joint.
};

struct MeshVertex {
  Vec3 position{};
  Vec3 normal{};
  Vec2 uv{};
  glm::ivec4 bones{};        ///< Into the file's `bones`.
  Vec4 weights{1, 0, 0, 0};  ///< They add up to 1.
};

/// What the engine takes from a glTF file. Every index is in range and every number finite.
struct ModelFile {
  /// The triangles of the whole scene as one mesh.
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<MeshBone> bones;

  std::vector<JointData> joints;
  std::vector<JointTrack> tracks;  ///< Of the first animation.

  /// What was left out, so that a file that then lacks what it is read for can say why.
  bool has_points = false;  ///< Only triangles are drawn.
  bool has_lines = false;
  bool animates_weights = false;  ///< The first animation moves morph weights, which are not played.
};

/// From each joint at rest to the frame of the whole skeleton.
[[nodiscard]] std::vector<Mat4> restMatrices(const std::vector<JointData>& joints);

/// Reads glTF 2.0, binary or text, told apart by content. Throws ResourceError.
[[nodiscard]] ModelFile readModelFile(const FileSystem& files, const std::string& path);

}  // namespace kelsa::engine
