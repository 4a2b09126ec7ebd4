#pragma once

#include <map>
#include <string>
#include <vector>

namespace kelsa {
class Context;
}

namespace kelsa::desktop {

/// An effect's file; docs/face.md describes it.
struct EffectConfig {
  std::map<int, double> reshape;   ///< Levels by ThinFace kind.
  bool keypoints = false;          ///< Whether a desktop detector draws its key points.
  std::vector<std::string> trees;  ///< The paths of its behaviour trees.
};

/// Throws std::runtime_error with the path and, where there is one, the field at fault.
[[nodiscard]] EffectConfig readEffectConfig(Context& context, const std::string& path);

/// Stores the level of a kind such as "TF_EYE". Throws std::runtime_error for another name, or a level that
/// is not from -100 to 100.
void setReshapeLevel(EffectConfig& config, const std::string& name, double level);

}  // namespace kelsa::desktop
