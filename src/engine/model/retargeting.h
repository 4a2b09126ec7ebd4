#pragma once

#include "engine/model/rig.h"

namespace kelsa::engine {

/// Poses one rig like another. Joints of the same name move alike from their own rest poses, so the rigs may
/// differ in size, in proportions and in how their joints' axes lie.
class Retargeting {
 public:
  Retargeting(const Rig& source, const Rig& target);

  /// Whether the rigs have no name in common.
  [[nodiscard]] bool empty() const { return pairs_.empty(); }

  /// Takes the rigs that it was made from.
  void apply(const Rig& source, Rig& target) const;

 private:
  struct Pair {
    int source;
    int target;
    Mat3 axes;  ///< From the source joint's parent to the target joint's, at rest.
    Quat turn;  ///< The rotation within `axes`.
  };

  std::vector<Pair> pairs_;
  float size_ratio_ = 1.0F;
};

}  // namespace kelsa::engine
