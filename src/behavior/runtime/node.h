#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "behavior/runtime/blackboard.h"
#include "behavior/runtime/id.h"
#include "behavior/runtime/properties.h"
#include "behavior/runtime/status.h"
#include "behavior/runtime/tick.h"

namespace kelsa::arbor {

class Runtime;

inline constexpr std::string_view COMPOSITE = "composite";
inline constexpr std::string_view DECORATOR = "decorator";
inline constexpr std::string_view ACTION = "action";
inline constexpr std::string_view CONDITION = "condition";

/// What every node is constructed from.
struct NodeArgs {
  Runtime& runtime;
  Properties properties;
  Target* target = nullptr;
  std::string_view name;    ///< The class name; filled in by the node table.
  std::string_view source;  ///< The file of the description, for messages; may be empty.
};

/// A node is run by `tick` alone, and takes part in two more walks: `init` once before the first tick, and
/// `reset` when the effect is rewound. An override of either does its own part and then calls the base.
///
/// Links do not own: the tree owns the nodes it loads, and one node may be linked from several places.
class BaseNode {
 public:
  explicit BaseNode(const NodeArgs& args);
  BaseNode(const BaseNode&) = delete;
  BaseNode& operator=(const BaseNode&) = delete;
  virtual ~BaseNode() = default;

  /// How a parent runs its child. Each run is a visit of the tick's budget. When the walk is cut below the
  /// node, the next tick comes back to it, and a node that runs several children or rounds goes on where it
  /// was from what it kept (Tick::takeCut).
  Status _execute(Tick& record) {
    if (!record.enter(*this)) [[unlikely]]
      return RUNNING;
    const Status status = tick(record);
    if (record.isCut()) [[unlikely]] {
      record.leaveCut(*this);
      return RUNNING;
    }
    return status;
  }

  /// Pass the walk on to `child` and then to `children`.
  virtual void init(Tick& tick);
  virtual void reset(Tick& tick);
  /// A node that gives no status of its own answers ERROR.
  virtual Status tick(Tick&) { return ERROR; }
  /// How often each walk passes through the nodes below this one. The loader bounds the walks with it.
  [[nodiscard]] virtual std::size_t passes() const { return 1; }

  // The steps of a run, for callers that drive a node by hand. The tree walk does not use them.
  void _enter(Tick& tick) { enter(tick); }
  void _open(Tick& tick);
  Status _tick(Tick& record) { return tick(record); }
  void _close(Tick& tick);
  void _exit(Tick& tick) { exit(tick); }
  virtual void enter(Tick&) {}
  virtual void open(Tick&) {}
  virtual void close(Tick&) {}
  virtual void exit(Tick&) {}

  // What a tick reads comes first, to share a cache line.
  BaseNode* child = nullptr;
  std::vector<BaseNode*> children;
  Id id;

  std::string name;
  std::string title;
  std::string description;
  std::string_view category;
  std::map<std::string, double> parameters;  ///< The defaults that an editor shows.
  Properties properties;
  bool isOpen = false;

 protected:
  /// This node's memory in the tick's `nodestage`. Running a child may put another `nodestage` in force.
  [[nodiscard]] Memory& memory(const Tick& tick) const;
  /// This node's memory in the driver's blackboard, which is the same under every `nodestage`.
  [[nodiscard]] Memory& sharedMemory(const Tick& tick) const;
};

class Action : public BaseNode {
 public:
  explicit Action(const NodeArgs& args);
};

class Condition : public BaseNode {
 public:
  explicit Condition(const NodeArgs& args);
};

class Composite : public BaseNode {
 public:
  explicit Composite(const NodeArgs& args, std::vector<BaseNode*> nodes = {});
};

class Decorator : public BaseNode {
 public:
  explicit Decorator(const NodeArgs& args, BaseNode* node = nullptr);

  /// Answers ERROR when there is no child.
  Status tick(Tick& tick) final { return child ? decorate(tick) : ERROR; }

 protected:
  /// The tick of a decorator that has a child.
  virtual Status decorate(Tick&) { return ERROR; }
};

}  // namespace kelsa::arbor
