/*
 * Keeps values in short lists searched by name, and makes memories on first use: each tree's in a
 * map by id, each node's in a map within its tree's memory.
 */
#include "behavior/runtime/blackboard.h"

namespace kelsa::arbor {

const std::any* Memory::find(std::string_view name) const {
  for (const auto& [key, value] : slots_) {
    if (key == name) return &value;
  }
  return nullptr;
}

// The reference holds only until another name is added to this memory, as that may move the list.
std::any& Memory::slot(std::string_view name) {
  if (const std::any* value = find(name)) return const_cast<std::any&>(*value);
  return slots_.emplace_back(name, std::any()).second;
}

TreeMemory::TreeMemory() {
  // In a large tree every collision costs a cache miss.
  nodeMemory.max_load_factor(0.25F);
  set(kOpenNodes, std::vector<Id>());
  set(kTraversalDepth, 0);
  set(kTraversalCycle, 0);
}

Memory& Blackboard::_getMemory(const Id* tree_scope, const Id* node_scope) {
  if (!tree_scope) return _baseMemory;
  TreeMemory& tree_memory = _getTreeMemory(*tree_scope);
  return node_scope ? _getNodeMemory(tree_memory, *node_scope) : tree_memory;
}

TreeMemory& Blackboard::_getTreeMemory(const Id& tree_scope) {
  return _treeMemory[tree_scope];
}

Memory& Blackboard::_getNodeMemory(TreeMemory& tree_memory, const Id& node_scope) {
  // Builds a memory only for a new id; an existing one keeps its values.
  return tree_memory.nodeMemory.try_emplace(node_scope, &tree_memory.arena).first->second;
}

}  // namespace kelsa::arbor
