#pragma once

#include <algorithm>
#include <any>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "behavior/runtime/status.h"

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

/// What a node on the way down to where a tick's walk was cut keeps, so that it goes on there in the next
/// tick as if nothing had happened. A node keeps what it needs; the rest stays as it is.
struct Cut {
  std::uint32_t position = 0;       ///< Of the child or person that was cut, from 1; 0 before the first.
  Status before = ERROR;            ///< What the runs before that one answered, merged as the node merges.
  std::int64_t rounds = 0;          ///< Of a repeat, counted before the one that was cut.
  Blackboard* nodestage = nullptr;  ///< In force when the child that was cut was entered.
};

/// What a tree carries from tick to tick for the budget of its walks.
struct Budget {
  /// The visits of one tick; a value below 1 counts as 1.
  std::int64_t visits_per_tick = kVisitsPerTick;
  /// The nodes in which the last tick was cut, deepest first, each with what it kept; empty when that tick
  /// finished its pass.
  std::vector<std::pair<const BaseNode*, Cut>> cut_path;
};

/// The tree's own; defined with the tree, which this header cannot see.
[[nodiscard]] Budget& budgetOf(BehaviorTree& tree);

/// Travels down one init, tick or reset walk of a tree.
struct Tick {
  BehaviorTree& tree;
  const std::any& debug;
  Target* target;          ///< May be null.
  Blackboard& blackboard;  ///< The driver's: global keys and start times.
  /// The node memory in force; never null. It starts as the tree's. A node may point it at a memory of its
  /// own, which then holds for the rest of the walk.
  Blackboard* nodestage;

  Budget& budget = budgetOf(tree);
  const std::int64_t visits_per_tick = std::max<std::int64_t>(budget.visits_per_tick, 1);
  /// Of this tick's budget; below 0 once the walk is cut. Then a node that is not visited any more answers
  /// RUNNING without running, and so does every node above it.
  std::int64_t visits_left = visits_per_tick;
  /// While the walk goes back down to where the last tick was cut. Those nodes have been paid for.
  bool resuming = !budget.cut_path.empty();
  /// The cut that the node being resumed kept, until it takes it.
  std::pair<const BaseNode*, Cut> resumed{};

  /// A visit of `node`, which is free while the walk goes back down to where the last tick was cut. False,
  /// and the node is not visited, when the walk is cut.
  bool enter(const BaseNode& node) {
    if (resuming) [[unlikely]]
      return resume(node);
    return spend(1);
  }

  /// Takes work worth that many visits from the budget, but never more than a whole tick's, so that any
  /// work can be done in a tick of its own. False, and the walk is cut, when too little is left.
  bool spend(std::int64_t visits) {
    visits_left -= std::min(visits, visits_per_tick);
    if (visits_left >= 0) [[likely]]
      return true;
    visits_left = -1;
    return false;
  }
  [[nodiscard]] bool isCut() const { return visits_left < 0; }
  /// Cuts the walk before its budget is spent, so that the rest of the pass waits for the next tick.
  void cutHere() { visits_left = -1; }

  /// What `node` kept when the last tick was cut in it, while this tick goes on there; else none.
  [[nodiscard]] std::optional<Cut> takeCut(const BaseNode& node);
  /// Keeps what `node` needs to go on in the next tick, once the walk below it has been cut.
  void keepCut(const BaseNode& node, Cut cut);
  /// As `node` returns from a walk that was cut: it goes on in the next tick, with nothing kept unless it
  /// kept a cut itself.
  void leaveCut(const BaseNode& node);

  // Hooks for a debugger. The walk does not call them.
  void _enterNode(BaseNode&) {}
  void _openNode(BaseNode&) {}
  void _tickNode(BaseNode&) {}
  void _closeNode(BaseNode&) {}
  void _exitNode(BaseNode&) {}

 private:
  bool resume(const BaseNode& node);
};

}  // namespace kelsa::arbor
