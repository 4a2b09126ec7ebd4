#include "behavior/runtime/node_table.h"

#include "behavior/runtime/actions.h"
#include "behavior/runtime/composites.h"
#include "behavior/runtime/decorators.h"

namespace kelsa::arbor {
namespace {

// Only concrete classes have a name.
template <class Base>
std::unique_ptr<BaseNode> makeNameless(const NodeArgs& args) {
  return std::make_unique<Base>(args);
}

}  // namespace

const NodeTable& standardNodes() {
  static const NodeTable table = {
      {"BaseNode", makeNameless<BaseNode>},
      {"Action", makeNameless<Action>},
      {"Condition", makeNameless<Condition>},
      {"Composite", makeNameless<Composite>},
      {"Decorator", makeNameless<Decorator>},
      Class<Priority>("Priority"),
      Class<Sequence>("Sequence"),
      Class<MemPriority>("MemPriority"),
      Class<MemSequence>("MemSequence"),
      Class<Selector>("Selector"),
      Class<Inverter>("Inverter"),
      Class<Limiter>("Limiter"),
      Class<MaxTime>("MaxTime"),
      Class<Repeater>("Repeater"),
      Class<RepeatUntilFailure>("RepeatUntilFailure"),
      Class<RepeatUntilSuccess>("RepeatUntilSuccess"),
      Class<Error>("Error"),
      Class<Failer>("Failer"),
      Class<Runner>("Runner"),
      Class<Succeeder>("Succeeder"),
      Class<Loger>("Loger"),
      Class<Wait>("Wait"),
  };
  return table;
}

}  // namespace kelsa::arbor
