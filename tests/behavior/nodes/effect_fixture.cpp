/*
 * Turns a Branch into the JSON description that the tree loader reads, and runs the loaded tree
 * one frame at a time. Tests build branches with `persons`, `ball` and `sparks`, pass them to
 * `load`, and then call `run` for each frame. The Probe class ties the tree back to the test,
 * since its nodes call whatever function the fixture's `probe` holds at that moment.
 */
#include "tests/behavior/nodes/effect_fixture.h"

#include "behavior/nodes/frame_step.h"

namespace kelsa::test {
namespace {

class Probe : public arbor::Action {
 public:
  using Body = std::function<arbor::Status(arbor::Tick&)>;

  Probe(const arbor::NodeArgs& args, Body& body) : Action(args), body_(body) {}
  arbor::Status tick(arbor::Tick& tick) override { return body_(tick); }

 private:
  // A reference, so a function assigned to the fixture after the load takes effect at the next
  // tick.
  Body& body_;
};

std::string addTo(json& nodes, const Branch& branch) {
  std::string id = branch.name;
  while (nodes.contains(id)) id += '\'';
  // Stored before the branches below are added, so that a Sequence inside a Sequence finds the key
  // taken and becomes `Sequence'`.
  nodes[id] = {{"id", id}, {"name", branch.name}, {"properties", branch.properties}};
  for (const Branch& lower : branch.below) {
    const std::string key = addTo(nodes, lower);
    // Composites are told by their class name, so `MemSequence` and `MemPriority` collect
    // `children` too.
    if (branch.name.ends_with("Sequence") || branch.name.ends_with("Priority") || branch.name == "Selector") {
      nodes[id]["children"].push_back(key);
    } else {
      nodes[id]["child"] = key;
    }
  }
  return id;
}

Branch patched(std::string name, json properties, const json& changes, std::vector<Branch> below) {
  // A merge patch replaces the defaults that `changes` names, keeps the others, and removes those
  // set to null.
  properties.merge_patch(changes);
  return {std::move(name), std::move(properties), std::move(below)};
}

}  // namespace

EffectTest::EffectTest() {
  names.insert(arbor::Class<Probe>("Probe", probe));
  blackboard.set(keys::maincamera, &camera);
  service.Initialize();
}

json EffectTest::describe(const Branch& root) {
  json nodes = json::object();
  const std::string key = addTo(nodes, root);
  return {{"root", key}, {"nodes", nodes}};
}

void EffectTest::load(const Branch& root) {
  tree.load(describe(root), names, &target);
  tree.init(&target, &blackboard);
}

arbor::Status EffectTest::run(double seconds) {
  // The step has to be set before the walk, in which nodes read it, and the particle cycle follows
  // once they have made their changes.
  setFrameStep(tree, blackboard, seconds);
  arbor::Tick tick{tree, tree.debug, &target, blackboard, &tree.nodestage};
  const arbor::Status status = tree.root->_execute(tick);
  // The difference can exceed the budget: 7 visits with -3 left make 10.
  visits = tick.visits_per_tick - tick.visits_left;
  service.AsyncUpdate();
  return status;
}

void EffectTest::loadContent() {
  load(persons({1}, {ball({sparks({{"SoundScope", {{"soundfile", "goal.wav"}}, {node("Probe")}}})})}));
}

arbor::Status EffectTest::runInScope(const Branch& leaf, double seconds) {
  // The node is built outside the tree and executed by the Probe, which `loadContent` puts inside
  // the person, model, particle and sound scopes; that call must therefore come first.
  const auto action = names.at(leaf.name)({runtime, {leaf.properties, leaf.name}});
  probe = [&](arbor::Tick& tick) { return action->_execute(tick); };
  return run(seconds);
}

Branch EffectTest::persons(const std::vector<int>& indices, std::vector<Branch> below) {
  Branch scope{"TargetScope", json::object(), std::move(below)};
  for (const int index : indices) scope.properties["pepole_" + std::to_string(index)] = "true";
  return scope;
}

Branch EffectTest::ball(std::vector<Branch> below, const json& changes) {
  return patched("ModelScope", {{"modelfile", "ball"}, {"position", "0,0,0"}}, changes, std::move(below));
}

Branch EffectTest::sparks(std::vector<Branch> below, const json& changes) {
  return patched("ParticleScope", {{"position", "0,0,0"}, {"a", "sparks.json"}, {"b", "stars.json"}}, changes,
                 std::move(below));
}

}  // namespace kelsa::test
