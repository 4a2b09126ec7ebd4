#include "behavior/runtime/self_check.h"

#include <chrono>
#include <ostream>

#include <nlohmann/json.hpp>

#include "behavior/runtime/decorators.h"

namespace kelsa::arbor {
namespace {

using nlohmann::json;

constexpr const char* kShownClasses[] = {
    "BaseNode",
    "Action",
    "Condition",
    "Composite",
    "Decorator",
    "Priority",
    "Sequence",
    "MemPriority",
    "MemSequence",
    "Inverter",
    "MaxTime",
    "Repeater",
    "RepeatUntilFailure",
    "RepeatUntilSuccess",
    "Error",
    "Failer",
    "Runner",
    "Succeeder",
    "Wait",
};

constexpr std::string_view kSample = R"({
  "title": "Self-check",
  "root": "repeat",
  "display": {"camera_x": 0, "camera_y": 0, "camera_z": 1},
  "custom_nodes": [],
  "nodes": {
    "repeat": {"id": "repeat", "name": "Repeater", "properties": {"maxLoop": 5}, "child": "both",
               "display": {"x": 0, "y": 0}},
    "both": {"id": "both", "name": "Sequence", "children": ["fail", "succeed"], "display": {"x": 200, "y": 0}},
    "fail": {"id": "fail", "name": "Failer", "display": {"x": 400, "y": -50}},
    "succeed": {"id": "succeed", "name": "Succeeder", "display": {"x": 400, "y": 50}}
  }
})";

constexpr const char* kStatusNames[] = {"", "SUCCESS", "FAILURE", "RUNNING", "ERROR"};

std::int64_t systemSeconds() {
  return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
}

std::string idOf(const BaseNode* node) {
  return node ? node->id.toString() : "none";
}

const char* presence(bool present) {
  return present ? "set" : "none";
}

void print(std::ostream& out, std::string_view class_name, const BaseNode& node) {
  out << class_name << ": category=" << json(node.category) << " id=" << node.id.toString()
      << " name=" << json(node.name) << " title=" << json(node.title)
      << " description=" << json(node.description) << " parameters=" << json(node.parameters)
      << " properties=" << node.properties.json() << " children=" << node.children.size()
      << " child=" << idOf(node.child) << '\n';
}

void print(std::ostream& out, const BehaviorTree& tree) {
  out << "BehaviorTree: id=" << tree.id.toString() << " title=" << json(tree.title)
      << " description=" << json(tree.description) << " properties=" << tree.properties.json()
      << " root=" << idOf(tree.root) << " debug=" << presence(tree.debug.has_value()) << '\n';
}

void print(std::ostream& out, const Tick& tick) {
  out << "Tick: tree=" << tick.tree.id.toString() << " debug=" << presence(tick.debug.has_value())
      << " target=" << presence(tick.target != nullptr) << " blackboard=set"
      << " nodestage=" << presence(tick.nodestage != nullptr) << '\n';
}

}  // namespace

SelfCheck runSelfCheck(std::ostream& out) {
  auto runtime = std::make_unique<Runtime>(
      systemSeconds, [&out](std::string_view line) { out << line << '\n'; }, out);
  BehaviorTree tree(*runtime);
  Blackboard blackboard;

  out << "arbor " << VERSION << '\n';
  print(out, tree);
  print(out, Tick{tree, tree.debug, nullptr, blackboard, &tree.nodestage});
  for (const char* name : kShownClasses) print(out, name, *standardNodes().at(name)({*runtime}));

  tree.load(kSample);
  tree.tick(nullptr, &blackboard);
  out << "loaded and ticked once:\n";
  print(out, tree);
  const auto runs = tree.nodestage.get(kRunCount, &tree.id, &tree.root->id);
  out << "Repeater ran its child " << runs.value_or(0) << " times\n";
  Tick tick{tree, tree.debug, nullptr, blackboard, &tree.nodestage};
  const Status failer = standardNodes().at("Failer")({*runtime})->_execute(tick);
  out << "Failer answers " << kStatusNames[static_cast<int>(failer)] << ", as Succeeder does\n";
  return {std::move(runtime), std::move(tree), std::move(blackboard)};
}

}  // namespace kelsa::arbor
