#pragma once

#include <any>
#include <cstdint>

namespace kelsa::arbor {

class BaseNode;
class BehaviorTree;
class Blackboard;

/// Base of what a driver hands to its nodes. The runtime only passes it along.
class Target {
 public:
  virtual ~Target() = default;
};

/// The node visits that one tick of a tree may make: about 3 ms of plain nodes. Whatever the shape of a tree,
/// its tick then holds up no frame; what is left over goes on in the next tick.
inline constexpr std::int64_t kVisitsPerTick = 100'000;

/// Travels down one init, tick or reset walk of a tree.
struct Tick {
  BehaviorTree& tree;
  const std::any& debug;
  Target* target;          ///< May be null.
  Blackboard& blackboard;  ///< The driver's: global keys and start times.
  /// The node memory in force; never null. It starts as the tree's. A node may point it at a memory of its
  /// own, which then holds for the rest of the walk.
  Blackboard* nodestage;
  /// Of a tick's budget; below 0 once the walk is cut. Then a node that is not visited any more answers
  /// RUNNING without running, and so does every node above it.
  std::int64_t visits_left = kVisitsPerTick;

  /// Takes work worth that many visits from the budget; false, and the walk is cut, when too little is left.
  bool spend(std::int64_t visits) {
    visits_left -= visits;
    if (visits_left >= 0) [[likely]]
      return true;
    visits_left = -1;
    return false;
  }
  [[nodiscard]] bool isCut() const { return visits_left < 0; }

  // Hooks for a debugger. The walk does not call them.
  void _enterNode(BaseNode&) {}
  void _openNode(BaseNode&) {}
  void _tickNode(BaseNode&) {}
  void _closeNode(BaseNode&) {}
  void _exitNode(BaseNode&) {}
};

}  // namespace kelsa::arbor
