#include "behavior/runtime/tick.h"

namespace kelsa::arbor {

std::optional<Cut> Tick::takeCut(const BaseNode& node) {
  if (resumed.first != &node) return std::nullopt;
  resumed.first = nullptr;
  return resumed.second;
}

void Tick::keepCut(const BaseNode& node, Cut cut) {
  budget.cut_path.emplace_back(&node, cut);
}

void Tick::leaveCut(const BaseNode& node) {
  if (budget.cut_path.empty() || budget.cut_path.back().first != &node) keepCut(node, {});
}

bool Tick::resume(const BaseNode& node) {
  if (isCut()) return false;
  std::vector<std::pair<const BaseNode*, Cut>>& path = budget.cut_path;
  if (path.back().first != &node) {
    // A node of a driver's own has not gone back to where it was cut; the walk goes on afresh from here.
    path.clear();
    resuming = false;
    return spend(1);
  }
  resumed = path.back();
  path.pop_back();
  resuming = !path.empty();
  return true;
}

}  // namespace kelsa::arbor
