/*
 * Turns a description into linked nodes and walks them from the root. Loading makes every node
 * first, checks the links as indices and only then sets pointers, so a child may stand anywhere in
 * the description. Init, tick and reset each start a new `Tick` record over the caller's
 * blackboard. The budget's cut path outlives that record and lets the next tick go on with an
 * unfinished pass.
 */
#include "behavior/runtime/behavior_tree.h"

#include <nlohmann/json.hpp>

#include "behavior/runtime/description.h"
#include "behavior/runtime/links.h"
#include "behavior/runtime/load_error.h"
#include "behavior/runtime/runtime.h"

namespace kelsa::arbor {
namespace {

using nlohmann::json;
using Nodes = std::vector<std::unique_ptr<BaseNode>>;

const NodeFactory& findClass(const std::string& name, const NodeTable& names) {
  for (const NodeTable* table : {&names, &standardNodes()}) {
    if (const auto found = table->find(name); found != table->end()) return found->second;
  }
  throw LoadError("Error : BehaviorTree.load : Invalid node name : " + name + ".");
}

std::unique_ptr<BaseNode> makeNode(const NodeDescription& entry, const NodeTable& names, Runtime& runtime,
                                   Target* target, std::string_view source) {
  std::unique_ptr<BaseNode> node = findClass(entry.name, names)(
      {.runtime = runtime, .properties = entry.properties, .target = target, .source = source});
  // Has to follow the constructor, since reading a property there is what keeps it off this list.
  for (const std::string_view key : entry.properties.unread()) {
    runtime.warn(std::string(source) + (source.empty() ? "" : ": ") + entry.label +
                 " does not know the property \"" + std::string(key) + "\", which is ignored");
  }
  // Applied after construction, so the description's entries replace what the constructor chose,
  // such as the title of `Wait`; an absent entry leaves the constructor's value.
  if (entry.id) node->id = Id(*entry.id);
  if (entry.title) node->title = *entry.title;
  if (entry.description) node->description = *entry.description;
  return node;
}

// Positions in `nodes` match those in the description, so its indices can be used as they are. The
// pointers set here own nothing; the tree's list does.
void link(BaseNode& node, const NodeDescription& entry, const Nodes& nodes) {
  if (!entry.children.empty() && node.category != COMPOSITE) {
    throw LoadError(entry.label + " is no composite, so it cannot have \"children\"");
  }
  if (entry.child) node.child = nodes[*entry.child].get();
  for (const std::size_t index : entry.children) node.children.push_back(nodes[index].get());
}

}  // namespace

BehaviorTree::BehaviorTree(Runtime& runtime) : id(runtime.createUUID()), runtime_(runtime) {}

void BehaviorTree::load(const json& input, const NodeTable& names, Target* target, std::string_view source) {
  TreeDescription tree = input.is_string() ? readDescription(decodeJson(input.get_ref<const std::string&>()))
                                           : readDescription(input);
  // Collected in a local list because making, checking and linking may throw. The members change
  // only after that, which leaves the old tree whole on failure.
  Nodes nodes;
  for (NodeDescription& entry : tree.nodes) {
    // The answer is copied into the entry because `checkLinks` is given the descriptions and not
    // the nodes.
    entry.passes = nodes.emplace_back(makeNode(entry, names, runtime_, target, source))->passes();
  }
  checkLinks(tree.nodes);
  for (std::size_t i = 0; i < nodes.size(); ++i) link(*nodes[i], tree.nodes[i], nodes);

  if (tree.title) title = *tree.title;
  if (tree.description) description = *tree.description;
  if (tree.properties) properties = *tree.properties;
  // Taken before the list is moved. Moving it leaves the nodes themselves in place, so this
  // pointer and the links stay valid.
  root = tree.root ? nodes[*tree.root].get() : nullptr;
  nodes_ = std::move(nodes);
  budget.cut_path.clear();
}

void BehaviorTree::init(Target* target, Blackboard* blackboard) {
  // Given up before the blackboard is checked, so even a call that throws ends a cut pass.
  budget.cut_path.clear();
  Tick record = startWalk(target, blackboard);
  if (root) root->init(record);
}

// Unlike init and reset, leaves the cut path alone at the start, as the nodes need it to find
// where to go on.
void BehaviorTree::tick(Target* target, Blackboard* blackboard) {
  Tick record = startWalk(target, blackboard);
  if (root) root->_execute(record);
  // What a walk that was not cut has not gone back to belongs to no pass.
  if (!record.isCut()) budget.cut_path.clear();
}

void BehaviorTree::reset(Target* target, Blackboard* blackboard) {
  budget.cut_path.clear();
  Tick record = startWalk(target, blackboard);
  if (root) root->reset(record);
}

std::optional<json> BehaviorTree::dump() const {
  if (!root) return std::nullopt;
  return json{
      {"title", title},
      {"description", description},
      {"root", root->id.isText() ? json(root->id.toString()) : json(root->id.number())},
      {"properties", properties.json()},
      {"nodes", json::object()},
      {"custom_nodes", json::array()},
  };
}

Budget& budgetOf(BehaviorTree& tree) {
  return tree.budget;
}

Tick BehaviorTree::startWalk(Target* target, Blackboard* blackboard) {
  if (!blackboard) {
    throw std::invalid_argument(
        "The blackboard parameter is obligatory and must be an instance of arb.Blackboard");
  }
  // Each walk begins with the tree's own node memory; a pointer that a node puts in its place ends
  // with the record.
  return {
      .tree = *this, .debug = debug, .target = target, .blackboard = *blackboard, .nodestage = &nodestage};
}

}  // namespace kelsa::arbor
