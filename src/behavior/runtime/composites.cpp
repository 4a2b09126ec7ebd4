#include "behavior/runtime/composites.h"

#include <algorithm>

namespace kelsa::arbor {
namespace {

struct Stop {
  Status status;
  std::size_t position;  // From 1; 0 when the chain ran to its end.
  Blackboard* entered;   // The node memory in force when that child was entered.
};

Stop runWhile(Status go_on, const std::vector<BaseNode*>& children, std::size_t first, Tick& tick) {
  for (std::size_t position = std::max<std::size_t>(first, 1); position <= children.size(); ++position) {
    Blackboard* entered = tick.nodestage;
    const Status status = children[position - 1]->_execute(tick);
    if (status != go_on) return {status, position, entered};
  }
  return {go_on, 0, tick.nodestage};
}

/// In a tick that goes on where the last one was cut in `node`: the child that was cut, with the node memory
/// put back that was in force when it was entered.
std::optional<std::size_t> cutChild(const BaseNode& node, Tick& tick) {
  const std::optional<Cut> cut = tick.takeCut(node);
  if (!cut) [[likely]]
    return std::nullopt;
  tick.nodestage = cut->nodestage;
  return cut->position;
}

void keepStop(const BaseNode& node, Tick& tick, const Stop& stop) {
  tick.keepCut(node, {.position = static_cast<std::uint32_t>(stop.position), .nodestage = stop.entered});
}

}  // namespace

template <Status kGoOn>
Status Chain<kGoOn>::tick(Tick& tick) {
  const Stop stop = runWhile(kGoOn, children, cutChild(*this, tick).value_or(1), tick);
  // A cut child answers RUNNING, so the chain stopped at it.
  if (tick.isCut()) [[unlikely]]
    keepStop(*this, tick, stop);
  return stop.status;
}

template <Status kGoOn>
void MemChain<kGoOn>::init(Tick& tick) {
  memory(tick).set(kRunningChild, 0);
  Composite::init(tick);
}

template <Status kGoOn>
void MemChain<kGoOn>::reset(Tick& tick) {
  memory(tick).set(kRunningChild, 0);
  Composite::reset(tick);
}

template <Status kGoOn>
Status MemChain<kGoOn>::tick(Tick& tick) {
  const std::optional<std::size_t> cut = cutChild(*this, tick);
  const Stop stop = runWhile(kGoOn, children, cut ? *cut : memory(tick).get(kRunningChild).value_or(0), tick);
  // The running child is stored only once the pass is over, as an uncut pass would.
  if (tick.isCut()) [[unlikely]] {
    keepStop(*this, tick, stop);
    return RUNNING;
  }
  memory(tick).set(kRunningChild, stop.status == RUNNING ? stop.position : 0);
  return stop.status;
}

template class Chain<FAILURE>;
template class Chain<SUCCESS>;
template class MemChain<FAILURE>;
template class MemChain<SUCCESS>;

Status Selector::tick(Tick& tick) {
  for (std::size_t position = cutChild(*this, tick).value_or(1); position <= children.size(); ++position) {
    Blackboard* entered = tick.nodestage;
    children[position - 1]->_execute(tick);
    if (tick.isCut()) [[unlikely]] {
      keepStop(*this, tick, {RUNNING, position, entered});
      break;
    }
  }
  return SUCCESS;
}

}  // namespace kelsa::arbor
