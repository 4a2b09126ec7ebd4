/*
 * Supplies the leaves that log a text and wait: `Loger` looks its text up again at each tick,
 * while `Wait` copies its limit into a member when it is made.
 */
#include "behavior/runtime/actions.h"

#include "behavior/runtime/behavior_tree.h"
#include "behavior/runtime/runtime.h"
#include "behavior/runtime/start_time.h"

namespace kelsa::arbor {

Loger::Loger(const NodeArgs& args) : Action(args) {
  (void)content();  // A content that is no text fails the load rather than a frame.
}

Status Loger::tick(Tick& tick) {
  tick.tree.runtime().log(content());
  return SUCCESS;
}

std::string_view Loger::content() const {
  // An absent "content" is logged as an empty text.
  return properties.optionalText("content").value_or("");
}

Wait::Wait(const NodeArgs& args)
    : Action(args), milliseconds_(properties.optionalNumber("milliseconds").value_or(0)) {
  title = "Wait <milliseconds>ms";
  parameters["milliseconds"] = 0;
}

Status Wait::tick(Tick& tick) {
  return hasRunOut(tick, sharedMemory(tick), milliseconds_) ? SUCCESS : RUNNING;
}

}  // namespace kelsa::arbor
