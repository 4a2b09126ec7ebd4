#include <iostream>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "behavior/runtime/behavior_tree.h"
#include "behavior/runtime/runtime.h"

namespace kelsa::arbor {
namespace {

using nlohmann::json;

/// Adds ten nodes, half of them with memory, of which every one runs on every tick. Gives the top one's key.
std::string addBranch(json& nodes) {
  const auto add = [&](const char* name, json node = json::object()) {
    // As long as the ids that an editor writes.
    std::string key = "00000000-0000-0000-0000-" + std::to_string(100'000'000'000 + nodes.size());
    node["id"] = key;
    node["name"] = name;
    nodes[key] = std::move(node);
    return key;
  };
  const std::string inverter = add("Inverter", {{"child", add("Succeeder")}});
  const std::string limiter = add("Limiter", {{"properties", {{"maxLoop", -1}}}, {"child", add("Failer")}});
  const std::string max_time =
      add("MaxTime", {{"properties", {{"maxTime", 1000}}}, {"child", add("Succeeder")}});
  const std::string repeater = add("Repeater", {{"child", add("Error")}});
  const std::string priority = add("MemPriority", {{"children", json::array({inverter, repeater})}});
  return add("MemSequence", {{"children", {limiter, max_time, priority}}});
}

void tickTree(benchmark::State& state) {
  const auto node_count = static_cast<std::size_t>(state.range(0));
  json nodes = json::object();
  json branches = json::array();
  while (nodes.size() < node_count) branches.push_back(addBranch(nodes));
  nodes["root"] = {{"name", "Selector"}, {"children", branches}};

  Runtime runtime([] { return 1; }, [](std::string_view) {}, std::cout);
  BehaviorTree tree(runtime);
  Blackboard blackboard;
  tree.load({{"root", "root"}, {"nodes", nodes}});
  tree.init(nullptr, &blackboard);
  // NOLINTNEXTLINE(clang-analyzer-deadcode.DeadStores): the benchmark's loop variable is never read
  for (auto _ : state) tree.tick(nullptr, &blackboard);
  state.counters["per_node"] =
      benchmark::Counter(static_cast<double>(node_count),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(tickTree)->Name("behavior/tick")->Arg(100)->Arg(10'000)->UseRealTime();

}  // namespace
}  // namespace kelsa::arbor
