#pragma once

#include <any>

namespace kelsa::arbor {

class BaseNode;
class BehaviorTree;
class Blackboard;

/// Base of what a driver hands to its nodes. The runtime only passes it along.
class Target {
 public:
  virtual ~Target() = default;
};

/// Travels down one init, tick or reset walk of a tree.
struct Tick {
  BehaviorTree& tree;
  const std::any& debug;
  Target* target;          ///< May be null.
  Blackboard& blackboard;  ///< The driver's: global keys and start times.
  /// The node memory in force; never null. It starts as the tree's. A node may point it at a memory of its
  /// own, which then holds for the rest of the walk.
  Blackboard* nodestage;
  int repeats = 0;  ///< How often the repeating decorators have gone round in this walk.

  // Hooks for a debugger. The walk does not call them.
  void _enterNode(BaseNode&) {}
  void _openNode(BaseNode&) {}
  void _tickNode(BaseNode&) {}
  void _closeNode(BaseNode&) {}
  void _exitNode(BaseNode&) {}
};

}  // namespace kelsa::arbor
