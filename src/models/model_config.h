#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace kelsa {
class Context;
}

/// A model folder's "config.json"; docs/models.md describes the file. Paths are joined with the folder unless
/// a comment says otherwise.
namespace kelsa::dorviknode {

struct AnimationRecord {
  std::string name;
  int framecount = 0;
  bool hasscale = false;
};

struct OutlineRecord {
  std::string material;  ///< A resource path, as written.
  Vec4 color{};
  float width = 0.0F;
  float minwidth = width / 2;
  float rangedis = 2.0F;
  float offsetscale = 1.0F;
};

struct MaterialRecord {
  bool transparent = false;
  std::optional<std::string> basecolor;
  std::optional<std::string> normal;
  std::optional<std::string> metallicroughness;  ///< Comes with the two above.
  std::optional<std::string> reflection;
};

struct SkeletonRecord {
  std::string name;                         ///< Empty for a version-2 record that names no file.
  std::vector<AnimationRecord> animations;  ///< Several only in version 3.
  std::size_t original = 0;                 ///< The default one among `animations`.
  std::string original_name;                ///< Its name as written.
  bool hasscale = true;
};

struct MeshRecord {
  std::string name;  ///< As written.
  std::string path;
  MaterialRecord material;
  Box boundingbox;
  std::optional<int> maxbonecnt;
  bool skinned = false;
  bool hasscale = false;
  std::optional<SkeletonRecord> skeleton;  ///< The mesh's own, with one animation; version 1 only.
  std::optional<OutlineRecord> outline;    ///< Its own or else the file's.
};

struct ModelConfig {
  std::string path;  ///< Of the file itself.
  int version = 1;
  std::optional<SkeletonRecord> skeleton;  ///< Shared by all meshes; absent when it names no file.
  std::vector<MeshRecord> meshes;
};

/// Nothing, with an error line that names the file and the member, when the file is missing or malformed.
[[nodiscard]] std::optional<ModelConfig> readModelConfig(Context& context, const std::string& folder);

/// Likewise for a retarget folder, of which only the skeleton and its one animation count.
[[nodiscard]] std::optional<SkeletonRecord> readRetargetConfig(Context& context, const std::string& folder);

}  // namespace kelsa::dorviknode
