#include "behavior/runtime/node.h"

#include "behavior/runtime/behavior_tree.h"
#include "behavior/runtime/runtime.h"

namespace kelsa::arbor {

BaseNode::BaseNode(const NodeArgs& args)
    : id(args.runtime.createUUID()), name(args.name), properties(args.properties) {}

void BaseNode::init(Tick& tick) {
  if (child) child->init(tick);
  for (BaseNode* node : children) node->init(tick);
}

void BaseNode::reset(Tick& tick) {
  if (child) child->reset(tick);
  for (BaseNode* node : children) node->reset(tick);
}

void BaseNode::_open(Tick& tick) {
  isOpen = true;
  open(tick);
}

void BaseNode::_close(Tick& tick) {
  isOpen = false;
  close(tick);
}

Memory& BaseNode::memory(const Tick& tick) const {
  return tick.nodestage->_getMemory(&tick.tree.id, &id);
}

Memory& BaseNode::sharedMemory(const Tick& tick) const {
  return tick.blackboard._getMemory(&tick.tree.id, &id);
}

Action::Action(const NodeArgs& args) : BaseNode(args) {
  category = ACTION;
}

Condition::Condition(const NodeArgs& args) : BaseNode(args) {
  category = CONDITION;
}

Composite::Composite(const NodeArgs& args, std::vector<BaseNode*> nodes) : BaseNode(args) {
  category = COMPOSITE;
  children = std::move(nodes);
}

Decorator::Decorator(const NodeArgs& args, BaseNode* node) : BaseNode(args) {
  category = DECORATOR;
  child = node;
}

}  // namespace kelsa::arbor
