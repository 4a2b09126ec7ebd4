#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "behavior/runtime/behavior_tree.h"
#include "behavior/runtime/runtime.h"
#include "tests/support/counted_allocations.h"

namespace kelsa::test {
namespace {

using namespace arbor;
using nlohmann::json;

TEST(Allocation, AWarmTickOfEveryStandardNodeAllocatesNothing) {
  std::int64_t now = 1;
  int lines = 0;
  std::ostringstream console;
  Runtime runtime([&] { return now; }, [&](std::string_view) { ++lines; }, console);

  // Ids and texts are too long to be copied without allocating.
  const std::string padding(40, '.');
  const json properties = {{"content", padding}, {"maxTime", 2000}, {"milliseconds", 2000}, {"maxLoop", 3}};
  json nodes = {{"root", {{"name", "Selector"}}}, {"leaf", {{"name", "Succeeder"}}}};
  for (const auto& [name, make] : standardNodes()) {
    nodes[name] = {{"id", name + padding}, {"name", name}, {"properties", properties}, {"child", "leaf"}};
    if (make({runtime})->category == COMPOSITE) nodes[name]["children"] = json::array({"leaf", "Runner"});
    nodes["root"]["children"].push_back(name);
  }
  BehaviorTree tree(runtime);
  Blackboard blackboard;
  tree.load({{"root", "root"}, {"nodes", nodes}});

  const auto frame = [&] {
    const ScopedKey scope(blackboard, Key<Runtime*>{"a key too long for a short string"}, &runtime);
    tree.init(nullptr, &blackboard);
    tree.tick(nullptr, &blackboard);
    tree.reset(nullptr, &blackboard);
  };
  const std::size_t cold = test::allocationsSoFar();
  frame();
  const std::size_t warm = test::allocationsSoFar();
  ASSERT_GT(warm, cold);

  for (; now <= 5; ++now) frame();
  EXPECT_EQ(test::allocationsSoFar(), warm);
  EXPECT_EQ(lines, 6);
}

}  // namespace
}  // namespace kelsa::test
