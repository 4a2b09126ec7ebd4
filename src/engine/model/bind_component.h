#pragma once

#include "engine/scene/node.h"

namespace kelsa::engine {

/// The box of a node that draws nothing itself, in the node's frame.
struct BindComponent : Component {
  Box box;
};

}  // namespace kelsa::engine
