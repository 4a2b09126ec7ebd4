/*
 * Wraps one child, and either changes its status or decides whether and how often it runs. The
 * counting classes keep their count in node memory under one key. `Limiter` runs its child at most
 * once a tick, while the repeaters loop within a tick through `repeat`.
 */
#include "behavior/runtime/decorators.h"

#include <ostream>

#include "behavior/runtime/runtime.h"
#include "behavior/runtime/start_time.h"

namespace kelsa::arbor {
namespace {

// ERROR is not finished either: `Inverter` passes it on, `Limiter` does not count it and
// `Repeater` stops at it.
bool isFinished(Status status) {
  return status == SUCCESS || status == FAILURE;
}

}  // namespace

Status Inverter::decorate(Tick& tick) {
  const Status status = child->_execute(tick);
  if (!isFinished(status)) return status;
  return status == SUCCESS ? FAILURE : SUCCESS;
}

MaxTime::MaxTime(const NodeArgs& args)
    : Decorator(args), milliseconds_(properties.optionalNumber("maxTime")) {
  title = "Max <maxTime>ms";
  parameters["maxTime"] = 0;
  // The node is made all the same, and then runs its child without a limit.
  if (!milliseconds_) {
    args.runtime.console << "maxTime parameter in MaxTime decorator is an obligatory parameter\n";
  }
}

Status MaxTime::decorate(Tick& tick) {
  // A pass that goes on below it was let through when it began.
  const bool goes_on = tick.takeCut(*this).has_value();
  if (!goes_on && milliseconds_ && hasRunOut(tick, sharedMemory(tick), *milliseconds_)) return FAILURE;
  return child->_execute(tick);
}

CountingDecorator::CountingDecorator(const NodeArgs& args, std::string_view title_template,
                                     double default_limit)
    : Decorator(args), limit_(properties.optionalNumber("maxLoop").value_or(default_limit)) {
  title = title_template;
  parameters["maxLoop"] = default_limit;
}

void CountingDecorator::init(Tick& tick) {
  memory(tick).set(kRunCount, 0);
  Decorator::init(tick);
}

// The round that ends the loop is not counted. With a limit of 3, a `Repeater` whose child answers
// SUCCESS and then RUNNING stores 1, so the next tick has two rounds left.
Status CountingDecorator::repeat(Tick& tick, Status idle, bool (*goes_on)(Status)) {
  const std::optional<Cut> cut = tick.takeCut(*this);
  // The new record starts with the tree's own node memory, so the one in force when the cut round
  // began is put back.
  if (cut) tick.nodestage = cut->nodestage;
  std::int64_t count = cut ? cut->rounds : memory(tick).get(kRunCount).value_or(0);
  Status status = idle;
  while (allows(count)) {
    Blackboard* entered = tick.nodestage;
    status = child->_execute(tick);
    if (tick.isCut()) [[unlikely]] {
      // The count is stored once the pass is over, as an uncut pass would.
      tick.keepCut(*this, {.rounds = count, .nodestage = entered});
      return status;
    }
    if (!goes_on(status)) break;
    ++count;
  }
  memory(tick).set(kRunCount, count);
  return status;
}

Status Limiter::decorate(Tick& tick) {
  const std::int64_t count = memory(tick).get(kRunCount).value_or(0);
  if (!allows(count)) return FAILURE;
  const Status status = child->_execute(tick);
  // RUNNING leaves the count alone, so one activation may span many ticks. With a limit of 1, the
  // first SUCCESS or FAILURE stores 1 and the next tick fails without running the child.
  if (isFinished(status)) memory(tick).set(kRunCount, count + 1);
  return status;
}

Status Repeater::decorate(Tick& tick) {
  return repeat(tick, SUCCESS, isFinished);
}

Status RepeatUntilFailure::decorate(Tick& tick) {
  // With a limit of 2 and a child that succeeds twice, this tick answers SUCCESS and the next one
  // ERROR, without a run.
  return repeat(tick, ERROR, [](Status status) { return status == SUCCESS; });
}

Status RepeatUntilSuccess::decorate(Tick& tick) {
  return repeat(tick, ERROR, [](Status status) { return status == FAILURE; });
}

}  // namespace kelsa::arbor
