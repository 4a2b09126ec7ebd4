#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "behavior/runtime/node.h"

namespace kelsa::arbor {

using NodeFactory = std::function<std::unique_ptr<BaseNode>(NodeArgs)>;
/// Node classes by the name that descriptions use.
using NodeTable = std::map<std::string, NodeFactory, std::less<>>;

/// A table entry that makes `Node(args, services...)` and gives it that name. The services are held by
/// reference and must outlive the table and the nodes.
template <class Node, class... Services>
NodeTable::value_type Class(const std::string& name, Services&... services) {
  return {name, [name, &services...](NodeArgs args) -> std::unique_ptr<BaseNode> {
            args.name = name;
            return std::make_unique<Node>(args, services...);
          }};
}

/// The seventeen standard nodes and the five bases, which every description may name.
const NodeTable& standardNodes();

}  // namespace kelsa::arbor
