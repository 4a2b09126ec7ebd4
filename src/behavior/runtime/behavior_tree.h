#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "behavior/runtime/node_table.h"

namespace kelsa::arbor {

/// A driver loads a tree, calls `init` once, `tick` every frame and `reset` to rewind. Whatever a node throws
/// reaches the driver. See docs/behavior.md.
class BehaviorTree {
 public:
  explicit BehaviorTree(Runtime& runtime);

  /// Replaces the nodes with those of `input`, which is a description or its JSON text. Classes in `names`
  /// win over the standard ones; `target` goes to every node's constructor. Throws a LoadError, or the JSON
  /// library's parse error, and the tree then stays as it was. Warns of properties that a node does not read;
  /// warnings and the nodes' own messages name `source`, the description's file, when it is given.
  void load(const nlohmann::json& input, const NodeTable& names = {}, Target* target = nullptr,
            std::string_view source = {});

  /// The three walks. Each throws std::invalid_argument without a blackboard, and does nothing without a
  /// root.
  void init(Target* target, Blackboard* blackboard);
  void tick(Target* target, Blackboard* blackboard);
  void reset(Target* target, Blackboard* blackboard);

  /// The tree's own entries of a description, without nodes. None when there is no root.
  [[nodiscard]] std::optional<nlohmann::json> dump() const;

  [[nodiscard]] Runtime& runtime() const { return runtime_; }

  const Id id;
  std::string title = "The behavior tree";
  std::string description = "Default description";
  Properties properties;
  Blackboard nodestage;
  BaseNode* root = nullptr;
  std::any debug;
  /// Of each tick. A test may make it small.
  Budget budget;

  /// Whether the last tick was cut, so that the next one goes on with the same pass. Load, init and reset
  /// give up such a pass.
  [[nodiscard]] bool wasCut() const { return !budget.cut_path.empty(); }

 private:
  Tick startWalk(Target* target, Blackboard* blackboard);

  Runtime& runtime_;
  std::vector<std::unique_ptr<BaseNode>> nodes_;
};

}  // namespace kelsa::arbor
