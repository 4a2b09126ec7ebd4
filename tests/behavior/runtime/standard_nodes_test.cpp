#include <gmock/gmock.h>

#include "behavior/runtime/composites.h"
#include "behavior/runtime/decorators.h"
#include "behavior/runtime/self_check.h"
#include "behavior/runtime/start_time.h"
#include "tests/behavior/runtime/tree_fixture.h"

namespace kelsa::test {
namespace {

using namespace arbor;
using nlohmann::json;
using testing::HasSubstr;

struct Case {
  std::string name;
  json properties;
  std::vector<std::string> children;
  /// "ab:R" is a tick that runs a and b and answers RUNNING; "+1s", "init" and "reset" happen between ticks.
  std::string steps;
};

void play(const Case& test) {
  SCOPED_TRACE(test.name + ' ' + test.properties.dump() + ' ' + test.steps);
  TreeWorld world;
  world.load(test.name, test.properties, test.children);
  std::istringstream steps(test.steps);
  for (std::string step; steps >> step;) {
    if (step == "+1s") {
      ++world.now;
    } else if (step == "init") {
      world.tree.init(nullptr, &world.blackboard);
    } else if (step == "reset") {
      world.tree.reset(nullptr, &world.blackboard);
    } else {
      EXPECT_EQ(world.run(), step);
    }
  }
}

json maxLoop(double limit) {
  return {{"maxLoop", limit}};
}

TEST(StandardNodes, Composites) {
  const Case cases[] = {
      {"Priority", {}, {}, ":F"},
      {"Priority", {}, {"F", "RSEF", "F"}, "ab:R ab:S ab:E abc:F"},
      {"Sequence", {}, {}, ":S"},
      {"Sequence", {}, {"S", "RFES", "S"}, "ab:R ab:F ab:E abc:S"},
      {"MemPriority", {}, {}, ":F"},
      {"MemPriority", {}, {"F", "RRFRSF", "F"}, "ab:R b:R bc:F ab:R b:S abc:F"},
      {"MemSequence", {}, {}, ":S"},
      {"MemSequence", {}, {"S", "RSRES", "S"}, "ab:R bc:S ab:R b:E abc:S"},
      {"MemSequence", {}, {"S", "R"}, "ab:R b:R reset ab:R b:R init ab:R"},
      {"Selector", {}, {"F", "E", "R", "S"}, "abcd:S"},
  };
  for (const Case& test : cases) play(test);
}

TEST(StandardNodes, Decorators) {
  const Case cases[] = {
      {"Inverter", {}, {"SFRE"}, "a:F a:S a:R a:E"},
      {"Limiter", {}, {"S"}, "a:S :F"},
      {"Limiter", maxLoop(2), {"RESFS"}, "a:R a:E a:S a:F :F reset :F init a:S"},
      {"Limiter", maxLoop(-1), {"S"}, "a:S a:S a:S"},
      {"Repeater", maxLoop(5), {"S"}, "aaaaa:S :S reset :S init aaaaa:S"},
      {"Repeater", maxLoop(3), {"SRREF"}, "aa:R a:R a:E aa:F :S"},
      {"Repeater", maxLoop(0), {"F"}, ":S"},
      {"Repeater", maxLoop(1.5), {"S"}, "aa:S"},
      {"RepeatUntilFailure", maxLoop(3), {"SSFS"}, "aaa:F a:S :E"},
      {"RepeatUntilSuccess", maxLoop(3), {"FRFSF"}, "aa:R aa:S a:F :E"},
      {"MaxTime", {{"maxTime", 1000}}, {"RS"}, "a:R +1s a:S +1s :F reset init :F"},
      {"MaxTime", {}, {"R"}, "a:R +1s +1s a:R"},
  };
  for (const Case& test : cases) play(test);
  for (const Case& test : cases) play({test.name, test.properties, {}, "init :E reset"});
}

TEST(StandardNodes, WithoutALimitARepeatGoesOnWithinTheTick) {
  play({"Repeater", {}, {"SFRE"}, "aaa:R a:E"});
  play({"RepeatUntilFailure", {}, {"SSF"}, "aaa:F"});
  play({"RepeatUntilSuccess", {}, {"FFS"}, "aaa:S"});

  TreeWorld world;
  world.tree.load(R"({"root": "r", "nodes": {"r": {"name": "RepeatUntilFailure", "child": "l"},
      "l": {"name": "Limiter", "properties": {"maxLoop": 3}, "child": "a"},
      "a": {"id": "a", "name": "Scripted", "properties": {"says": "S"}}}})",
                  world.names);
  EXPECT_EQ(world.run(), "aaa:F");
}

/// The visits of a tick, counted by its Scripted leaves, when the tree's nodes are given as JSON.
struct Budget : testing::Test, TreeWorld {
  void load(const json& nodes) { tree.load({{"root", "top"}, {"nodes", nodes}}, names); }

  /// The tick's visits of leaves, and what its root answered.
  using Ticked = std::pair<std::size_t, std::string>;
  Ticked tickOnce() {
    const std::string ran = run();
    return {ran.size() - 2, ran.substr(ran.size() - 2)};
  }

  static json leaf(const char* id) {
    return {{"id", id}, {"name", "Scripted"}, {"properties", {{"says", "S"}}}};
  }
};

TEST_F(Budget, NoShapeOfTreeHoldsUpATick) {
  load({{"top", {{"id", "top"}, {"name", "Repeater"}, {"properties", maxLoop(1e12)}, {"child", "round"}}},
        {"round", {{"name", "Sequence"}, {"children", {"all", "log"}}}},
        {"all", {{"name", "Sequence"}, {"children", std::vector<std::string>(999, "row")}}},
        {"row", {{"name", "Sequence"}, {"children", std::vector<std::string>(999, "a")}}},
        {"a", leaf("a")},
        {"log", {{"name", "Loger"}, {"properties", {{"content", "round"}}}}}});
  constexpr std::size_t kRound = 999 * 999;
  std::size_t leaves_so_far = 0;
  for (int tick = 0; tick < 25; ++tick) {
    const auto [leaves, status] = tickOnce();
    EXPECT_GT(leaves, kVisitsPerTick * 9 / 10);
    EXPECT_LT(leaves, kVisitsPerTick);
    EXPECT_EQ(status, ":R");
    // Each tick goes on where the last one was cut, so no leaf of a round runs twice.
    leaves_so_far += leaves;
    EXPECT_EQ(log.size(), leaves_so_far / kRound);
  }
  EXPECT_EQ(log.size(), 2U);
}

TEST_F(Budget, APassThatCostsMoreThanATickIsSpreadOverTicks) {
  load({{"top", {{"id", "top"}, {"name", "Sequence"}, {"children", {"all", "log"}}}},
        {"all", {{"name", "Sequence"}, {"children", std::vector<std::string>(999, "row")}}},
        {"row", {{"name", "Sequence"}, {"children", std::vector<std::string>(150, "a")}}},
        {"a", leaf("a")},
        {"log", {{"name", "Loger"}, {"properties", {{"content", "done"}}}}}});
  tree.init(nullptr, &blackboard);
  // A pass visits 150,852 nodes: the first tick is cut, the second one finishes it.
  const Ticked first = tickOnce();
  EXPECT_EQ(first.second, ":R");
  EXPECT_TRUE(log.empty());
  const Ticked second = tickOnce();
  EXPECT_EQ(second.second, ":S");
  EXPECT_EQ(first.first + second.first, 999U * 150);
  EXPECT_THAT(log, testing::ElementsAre("done"));
  // The next pass starts from the first child again.
  EXPECT_EQ(tickOnce(), first);
  EXPECT_EQ(tickOnce(), second);
  EXPECT_EQ(log.size(), 2U);
  // A reset gives up a pass under way.
  EXPECT_EQ(tickOnce(), first);
  tree.reset(nullptr, &blackboard);
  EXPECT_EQ(tickOnce(), first);
  EXPECT_EQ(log.size(), 2U);
}

TEST_F(Budget, ACutNodeAnswersRunningAndItsCompositeGoesOnThereOnce) {
  // A leaf, then a repeat that runs out of visits at its last round, then a leaf that is running once.
  struct Cut {
    const char* name;
    const char* says;  ///< What the leaves b and c say; none for a decorator.
    const char* steps;
  };
  const Cut cases[] = {{"Selector", "S", "b:R c:S bc:S"},
                       {"Sequence", "S", "b:R c:R bc:S"},
                       {"Priority", "F", "b:R c:R bc:F"},
                       {"MemSequence", "S", "b:R c:R c:S"},
                       {"Inverter", "", ":R :F :F"}};
  for (const auto& [name, says, steps] : cases) {
    SCOPED_TRACE(name);
    json top = {{"id", "top"}, {"name", name}};
    if (*says == 0) {
      top["child"] = "r";
    } else {
      // A priority goes on past a repeat that fails.
      top["children"] = {"b", *says == 'F' ? "not" : "r", "c"};
    }
    load({{"top", top},
          {"not", {{"name", "Inverter"}, {"child", "r"}}},
          {"r", {{"id", "r"}, {"name", "Repeater"}, {"properties", maxLoop(kVisitsPerTick)}, {"child", "s"}}},
          {"s", {{"name", "Succeeder"}}},
          {"b", {{"id", "b"}, {"name", "Scripted"}, {"properties", {{"says", *says ? says : "S"}}}}},
          {"c", {{"id", "c"}, {"name", "Scripted"}, {"properties", {{"says", "R" + std::string(says)}}}}}});
    tree.init(nullptr, &blackboard);
    std::string ran;
    for (int tick = 0; tick < 3; ++tick) ran += (tick ? " " : "") + run();
    EXPECT_EQ(ran, steps);
  }
}

TEST(StandardNodes, ActionsAndBases) {
  const Case cases[] = {
      {"Succeeder", {}, {}, ":S"},
      {"Failer", {}, {}, ":S"},
      {"Runner", {}, {}, ":R"},
      {"Error", {}, {}, ":E"},
      {"Wait", {}, {}, ":R :R +1s :S"},
      {"Wait", {{"milliseconds", 1500}}, {}, "init +1s :R +1s :R +1s :S reset init :S"},
      {"BaseNode", {}, {}, ":E"},
      {"Action", {}, {}, ":E"},
      {"Condition", {}, {}, ":E"},
      {"Composite", {}, {"S"}, ":E"},
      {"Decorator", {}, {"S"}, ":E"},
  };
  for (const Case& test : cases) play(test);
}

TEST(StandardNodes, LogerWritesItsContentAtEveryTick) {
  TreeWorld world;
  world.load("Loger", {{"content", "100%"}}, {});
  EXPECT_EQ(world.run(), ":S");
  world.run();
  EXPECT_THAT(world.log, testing::ElementsAre("100%", "100%"));
}

TEST(StandardNodes, EachNodeStageHasItsOwnCountsButStartTimesAreShared) {
  TreeWorld world;
  Blackboard first;
  Blackboard second;
  const Id top("top");

  world.load("MemSequence", {}, {"S", "R"});
  EXPECT_EQ(world.run(&first), "ab:R");
  EXPECT_EQ(world.run(&second), "ab:R");
  EXPECT_EQ(first.get(kRunningChild, &world.tree.id, &top), 2U);

  world.load("Wait", {}, {});
  EXPECT_EQ(world.run(&first), ":R");
  ++world.now;
  EXPECT_EQ(world.run(&second), ":S");
  EXPECT_EQ(world.blackboard.get(kStartTime, &world.tree.id, &top), 1000);
}

TEST(SelfCheck, PrintsTheClassesAndTicksItsSample) {
  std::ostringstream out;
  SelfCheck check = runSelfCheck(out);

  EXPECT_THAT(out.str(), HasSubstr(R"(BehaviorTree: id=1 title="The behavior tree")"));
  EXPECT_THAT(out.str(), HasSubstr(R"(Action: category="action" id=3 name="" title="")"));
  EXPECT_THAT(out.str(), HasSubstr(R"(name="Repeater" title="Repeater <maxLoop>x" description="" )"
                                   R"(parameters={"maxLoop":-1.0} properties={} children=0 child=none)"));
  EXPECT_THAT(out.str(), HasSubstr("maxTime parameter in MaxTime decorator is an obligatory parameter\n"));
  EXPECT_THAT(out.str(),
              HasSubstr("Repeater ran its child 5 times\nFailer answers SUCCESS, as Succeeder does\n"));
  EXPECT_EQ(check.tree.nodestage.get(kRunCount, &check.tree.id, &check.tree.root->id), 5);
}

}  // namespace
}  // namespace kelsa::test
