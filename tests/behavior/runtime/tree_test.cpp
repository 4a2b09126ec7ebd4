#include <gmock/gmock.h>

#include "behavior/runtime/decorators.h"
#include "behavior/runtime/links.h"
#include "behavior/runtime/load_error.h"
#include "tests/behavior/runtime/tree_fixture.h"

namespace kelsa::test {
namespace {

using namespace arbor;
using nlohmann::json;
using testing::HasSubstr;
using testing::StrEq;
using testing::ThrowsMessage;

struct Tree : testing::Test, TreeWorld {};

constexpr const char* kEditorFile = R"({
  "id": "not read", "title": "Ball", "properties": {"by": "us"}, "root": "k", "display": {}, "custom_nodes": [],
  "nodes": {
    "k": {"id": "first", "name": "Sequence", "title": "All", "description": "In turn",
          "child": "z", "children": ["y", "nobody", "x", "y"]},
    "x": {"id": "a", "name": "Scripted", "properties": {"says": "S"}},
    "y": {"id": "b", "name": "Scripted", "properties": {"says": "S"}, "child": "nobody"},
    "z": {"id": "c", "name": "Scripted", "properties": {"says": "S"}}
  }})";

/// Sequences "0", "1", ... that each list the next one `links` times; the last lists `last`.
json chain(std::size_t length, int links, const std::string& last = "nobody") {
  json nodes;
  for (std::size_t i = 0; i < length; ++i) {
    const std::string next = i + 1 < length ? std::to_string(i + 1) : last;
    nodes[std::to_string(i)] = {{"name", "Sequence"}, {"children", std::vector(links, next)}};
  }
  return {{"root", "0"}, {"nodes", nodes}};
}

TEST_F(Tree, LoadsTextAndDecodedDescriptionsAlike) {
  for (const json& input : {json(kEditorFile), json::parse(kEditorFile)}) {
    trace.clear();
    tree.load(input, names);
    EXPECT_EQ(tree.root->name, "Sequence");
    EXPECT_EQ(tree.root->title, "All");
    EXPECT_EQ(tree.root->description, "In turn");
    EXPECT_EQ(tree.root->properties.json(), json::object());
    EXPECT_EQ(tree.dump().value(), json::parse(R"({"title": "Ball", "description": "Default description",
        "root": "first", "properties": {"by": "us"}, "nodes": {}, "custom_nodes": []})"));

    tree.init(nullptr, &blackboard);
    tree.tick(nullptr, &blackboard);
    tree.reset(nullptr, &blackboard);
    EXPECT_EQ(trace, "+c+b+a+bbab-c-b-a-b");
  }
}

TEST_F(Tree, TreesAndNodesDrawOnOneCounter) {
  EXPECT_EQ(tree.id, Id(1));
  tree.load(chain(3, 1));
  EXPECT_EQ(tree.dump().value()["root"], 2);
  EXPECT_EQ(BehaviorTree(runtime).id, Id(5));
}

TEST_F(Tree, TheCallersClassWinsAndSeesTheTarget) {
  struct Spy : Action {
    Spy(const NodeArgs& args, std::vector<Target*>& seen) : Action(args), seen(seen) {
      seen.push_back(args.target);
    }
    Status tick(Tick& tick) override {
      seen.push_back(tick.target);
      return SUCCESS;
    }
    std::vector<Target*>& seen;
  };
  std::vector<Target*> seen;
  Target at_load;
  Target at_tick;
  tree.load(chain(1, 0), {Class<Spy>("Sequence", seen)}, &at_load);
  tree.tick(&at_tick, &blackboard);
  EXPECT_THAT(seen, testing::ElementsAre(&at_load, &at_tick));
}

TEST_F(Tree, DoesNothingWithoutARootAndRefusesToRunWithoutABlackboard) {
  for (const char* input : {R"({"nodes": {}})", R"({"root": "b", "nodes": {"a": {"name": "Loger"}}})"}) {
    tree.load(kEditorFile, names);
    tree.load(input);
    EXPECT_FALSE(tree.dump().has_value());
    for (auto walk : {&BehaviorTree::init, &BehaviorTree::tick, &BehaviorTree::reset}) {
      (tree.*walk)(nullptr, &blackboard);
      EXPECT_THAT([&] { (tree.*walk)(nullptr, nullptr); },
                  ThrowsMessage<std::invalid_argument>(StrEq(
                      "The blackboard parameter is obligatory and must be an instance of arb.Blackboard")));
    }
  }
  EXPECT_EQ(trace, "");
  EXPECT_TRUE(log.empty());
}

TEST_F(Tree, ABadDescriptionIsNamedAndChangesNothing) {
  const auto node = [](const std::string& entries) {
    return R"({"title": "New", "root": "n", "nodes": {"n": {)" + entries + "}}}";
  };
  const std::string deep_list = std::string(100, '[') + std::string(100, ']');
  const std::pair<json, const char*> cases[] = {
      {R"({"title": "New"})", "input file is not a valid tree"},
      {"[1]", "input file is not a valid tree"},
      {R"({"nodes": [1]})", R"(the tree: "nodes" must be an object)"},
      {R"({"nodes": {"n": 1}})", R"(node "n" has no "name")"},
      {node(R"("name": "Tick")"), "Error : BehaviorTree.load : Invalid node name : Tick."},
      {node(R"("name": "Inverter", "child": 1)"), R"(node "n" (Inverter): "child" must be a text)"},
      {node(R"("name": "Sequence", "children": [1])"), R"("children" must be a list of texts)"},
      {node(R"("name": "Scripted")"), R"(node "n" (Scripted) has no property "says")"},
      {node(R"("name": "Wait", "properties": {"milliseconds": "soon"})"),
       R"(node "n" (Wait): property "milliseconds" must be a number)"},
      {node(R"("name": "Loger", "properties": {"content": []})"), R"(property "content" must be a text)"},
      {node(R"("name": "Wait", "properties": {"x": )" + deep_list + "}"), "nested at most 64 levels deep"},
      {R"({"nodes": {"n": {"name": "Inverter", "children": ["m"]}, "m": {"name": "Runner"}}})",
       R"(node "n" (Inverter) is no composite)"},
      {node(R"("name": "Inverter", "child": "n")"), R"(node "n" (Inverter) lies on a cycle)"},
      {chain(3000, 1, "7"), R"(node "7" (Sequence) lies on a cycle)"},
      {chain(kMaxDepth + 1, 1), R"(node "0" (Sequence) starts a tree of more than 1000 levels)"},
      {chain(80, 2), "starts a walk over more than 1000000 nodes"},
  };
  tree.load(kEditorFile, names);
  for (const auto& test : cases) {
    EXPECT_THAT([&] { tree.load(test.first, names); }, ThrowsMessage<LoadError>(HasSubstr(test.second)));
  }
  EXPECT_THROW(tree.load(R"({"title": "New", )"), json::parse_error);
  EXPECT_THROW(tree.load(node(R"("name": "Wait", "x": )" + std::string(100'000, '['))), json::out_of_range);
  EXPECT_EQ(tree.title, "Ball");
  EXPECT_EQ(run(), "bab:S");
}

TEST_F(Tree, APropertyThatANodeDoesNotReadIsNamedInAWarning) {
  tree.load(R"({"root": "l", "nodes": {
      "l": {"name": "Limiter", "properties": {"maxloop": 3, "maxLoop": 2, "note": null}, "child": "w"},
      "w": {"name": "Wait", "properties": {"milliseconds": 5}},
      "g": {"name": "Loger", "properties": {"content": "hi"}},
      "x": {"name": "Scripted", "properties": {"says": "S", "Says": "F"}}}})",
            names, nullptr, "root:tree.json");
  EXPECT_EQ(
      console.str(),
      "warning: root:tree.json: node \"l\" (Limiter) does not know the property \"maxloop\", which is "
      "ignored\nwarning: root:tree.json: node \"x\" (Scripted) does not know the property \"Says\", which "
      "is ignored\n");
}

TEST_F(Tree, TheDeepestTreeAllowedRuns) {
  tree.load(chain(kMaxDepth, 1));
  tree.init(nullptr, &blackboard);
  EXPECT_EQ(run(), ":S");
}

TEST_F(Tree, ANodeStageStaysInForceForTheRestOfTheWalk) {
  struct Switch : Action {
    Switch(const NodeArgs& args, Blackboard& stage) : Action(args), stage(stage) {}
    Status tick(Tick& tick) override {
      tick.nodestage = &stage;
      return SUCCESS;
    }
    Blackboard& stage;
  };
  Blackboard stage;
  tree.load(R"({"root": "k", "nodes": {"k": {"name": "Limiter", "child": "s"}, "s": {"name": "Switch"}}})",
            {Class<Switch>("Switch", stage)});
  tree.tick(nullptr, &blackboard);
  EXPECT_EQ(stage.get(kRunCount, &tree.id, &tree.root->id), 1);
  EXPECT_EQ(tree.nodestage.get(kRunCount, &tree.id, &tree.root->id), std::nullopt);
}

TEST(Properties, SwitchesTakeOnlyTheTextTrueAndNullIsAbsent) {
  const Properties properties({{"text", "true"}, {"bool", true}, {"upper", "True"}, {"null", nullptr}}, "n");
  EXPECT_TRUE(properties.isOn("text"));
  for (const char* key : {"bool", "upper", "null", "absent"}) EXPECT_FALSE(properties.isOn(key)) << key;
  EXPECT_EQ(properties.optionalNumber("null"), std::nullopt);
  EXPECT_THAT(properties.keys(), testing::ElementsAre("bool", "text", "upper"));
}

TEST(Blackboard, ScopesAreApart) {
  constexpr Key<std::string> kWhere{"where"};
  const Id tree(1);
  const Id node(2);
  const Id text_node("2");
  Blackboard board;
  board.set(kWhere, "tree", &tree);
  EXPECT_EQ(board.get(kWhere), std::nullopt);
  EXPECT_EQ(board.get(kWhere, &tree, &node), std::nullopt);

  board.set(kWhere, "global");
  board.set(kWhere, "node", &tree, &node);
  EXPECT_EQ(board.get(kWhere, nullptr, &node), "global");
  EXPECT_EQ(board.get(kWhere, &tree), "tree");
  EXPECT_EQ(board.get(kWhere, &tree, &node), "node");
  EXPECT_EQ(board.get(kWhere, &tree, &text_node), std::nullopt);
  EXPECT_EQ(board.get(Key<int>{"where"}), std::nullopt);
  EXPECT_EQ(board.get(Key<int>{"traversalDepth"}, &tree), 0);

  board.set(kWhere, std::nullopt);
  EXPECT_EQ(board.get(kWhere), std::nullopt);
}

TEST(Blackboard, AScopedKeyIsPutBackAlsoWhenAChildThrows) {
  struct Unknown;  // The blackboard needs no more than a name.
  constexpr Key<Unknown*> kModel{"modelscope"};
  int objects[2];
  auto* outer = reinterpret_cast<Unknown*>(&objects[0]);
  auto* inner = reinterpret_cast<Unknown*>(&objects[1]);
  Blackboard board;
  {
    const ScopedKey scope(board, kModel, outer);
    try {
      const ScopedKey hidden(board, kModel, nullptr);
      EXPECT_EQ(board.get(kModel), nullptr);
      board.set(kModel, inner);
      board.set(Key<int>{"moves the slots"}, 1);
      EXPECT_EQ(board.get(kModel), inner);
      throw std::runtime_error("child");
    } catch (const std::runtime_error&) {
      EXPECT_EQ(board.get(kModel), outer);
    }
  }
  EXPECT_EQ(board.get(kModel), nullptr);
}

}  // namespace
}  // namespace kelsa::test
