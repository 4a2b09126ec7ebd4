#include "behavior/runtime/composites.h"

#include <algorithm>

namespace kelsa::arbor {
namespace {

struct Stop {
  Status status;
  std::size_t position;  // From 1; 0 when the chain ran to its end.
};

Stop runWhile(Status go_on, const std::vector<BaseNode*>& children, std::size_t first, Tick& tick) {
  for (std::size_t position = std::max<std::size_t>(first, 1); position <= children.size(); ++position) {
    const Status status = children[position - 1]->_execute(tick);
    if (status != go_on) return {status, position};
  }
  return {go_on, 0};
}

}  // namespace

void ResumingComposite::init(Tick& tick) {
  (void)takeCut(tick);
  Composite::init(tick);
}

void ResumingComposite::reset(Tick& tick) {
  (void)takeCut(tick);
  Composite::reset(tick);
}

template <Status kGoOn>
Status Chain<kGoOn>::tick(Tick& tick) {
  Blackboard& nodestage = *tick.nodestage;
  const std::optional<Cut> cut = takeCut(tick);
  const Stop stop = runWhile(kGoOn, children, cut ? cut->position : 1, tick);
  // A cut child answers RUNNING, so the chain stopped at it.
  if (tick.isCut()) [[unlikely]]
    keepCut(tick, nodestage, {static_cast<std::uint32_t>(stop.position), kGoOn});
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
  const Stop stop = runWhile(kGoOn, children, memory(tick).get(kRunningChild).value_or(0), tick);
  memory(tick).set(kRunningChild, stop.status == RUNNING ? stop.position : 0);
  return stop.status;
}

template class Chain<FAILURE>;
template class Chain<SUCCESS>;
template class MemChain<FAILURE>;
template class MemChain<SUCCESS>;

Status Selector::tick(Tick& tick) {
  Blackboard& nodestage = *tick.nodestage;
  const std::optional<Cut> cut = takeCut(tick);
  for (std::size_t position = cut ? cut->position : 1; position <= children.size(); ++position) {
    children[position - 1]->_execute(tick);
    if (tick.isCut()) [[unlikely]] {
      keepCut(tick, nodestage, {static_cast<std::uint32_t>(position), SUCCESS});
      break;
    }
  }
  return SUCCESS;
}

}  // namespace kelsa::arbor
