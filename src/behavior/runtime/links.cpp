#include "behavior/runtime/links.h"

#include <algorithm>

#include "behavior/runtime/load_error.h"

namespace kelsa::arbor {
namespace {

/// What is known of the walk that starts at one node.
struct Walk {
  enum class State { Unseen, OnPath, Measured };

  State state = State::Unseen;
  std::size_t links_done = 0;
  std::size_t depth = 1;
  std::size_t visits = 1;
};

/// Counts through `children` and then `child`.
std::optional<std::size_t> linkAt(const NodeDescription& node, std::size_t position) {
  if (position < node.children.size()) return node.children[position];
  return position == node.children.size() ? node.child : std::nullopt;
}

void addLink(const NodeDescription& node, Walk& walk, const Walk& below) {
  ++walk.links_done;
  walk.depth = std::max(walk.depth, below.depth + 1);
  walk.visits += node.passes * below.visits;
  if (walk.depth > kMaxDepth) {
    throw LoadError(node.label + " starts a tree of more than " + std::to_string(kMaxDepth) + " levels");
  }
  if (walk.visits > kMaxVisits) {
    throw LoadError(node.label + " starts a walk over more than " + std::to_string(kMaxVisits) + " nodes");
  }
}

// Depth first, with a stack of its own, since the depth is what is in doubt.
void measure(std::size_t start, std::span<const NodeDescription> nodes, std::vector<Walk>& walks) {
  std::vector<std::size_t> path = {start};
  while (!path.empty()) {
    const NodeDescription& node = nodes[path.back()];
    Walk& walk = walks[path.back()];
    walk.state = Walk::State::OnPath;
    const std::optional<std::size_t> next = linkAt(node, walk.links_done);
    if (!next) {
      walk.state = Walk::State::Measured;
      path.pop_back();
    } else if (walks[*next].state == Walk::State::Unseen) {
      path.push_back(*next);
    } else if (walks[*next].state == Walk::State::Measured) {
      addLink(node, walk, walks[*next]);
    } else {
      throw LoadError(nodes[*next].label + " lies on a cycle of links");
    }
  }
}

}  // namespace

void checkLinks(std::span<const NodeDescription> nodes) {
  std::vector<Walk> walks(nodes.size());
  for (std::size_t start = 0; start < nodes.size(); ++start) {
    if (walks[start].state == Walk::State::Unseen) measure(start, nodes, walks);
  }
}

}  // namespace kelsa::arbor
