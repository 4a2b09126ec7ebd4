#include <map>

#include "behavior/nodes/target_scope.h"
#include "behavior/runtime/load_error.h"
#include "tests/behavior/nodes/effect_fixture.h"

namespace kelsa::test {
namespace {

using enum arbor::Status;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;
using Scopes = EffectTest;

TEST_F(Scopes, EachPersonGetsTheirOwnFaceActionsPostureAndContent) {
  load(persons({2, 3}, {ball({node("Probe")}, {{"position", "0,0.5,0"}})}));
  EXPECT_EQ(target.GetTarget(1), nullptr);
  detector.showFaces(2);
  detector.actions.resize(2);

  using Seen = std::tuple<PersonTargetBase*, const faceinfo*, const Actions*, dorviknode::ModelNode*>;
  std::vector<Seen> seen;
  probe = [&](arbor::Tick&) {
    seen.emplace_back(blackboard.get(keys::targetscope), blackboard.get(keys::facescope),
                      blackboard.get(keys::actionscope), blackboard.get(keys::modelscope));
    return SUCCESS;
  };
  run();
  EXPECT_THAT(seen, ElementsAre(Seen(&person(2), &detector.faces->at(1), &detector.actions[1], &model(2)),
                                Seen(&person(3), nullptr, nullptr, &model(3))));
  EXPECT_THAT(model(2).GetWorldPosition(), IsAt(2, 0.5, 0));
  EXPECT_THAT(model(3).GetWorldPosition(), IsAt(0, 0.5, -1));
}

TEST_F(Scopes, ThePersonScopeAnswersTheBestStatus) {
  load(persons({1, 2, 3}, {node("Probe")}));
  const std::pair<std::vector<arbor::Status>, arbor::Status> cases[] = {
      {{RUNNING, FAILURE, ERROR}, FAILURE},
      {{SUCCESS, FAILURE, RUNNING}, SUCCESS},
      {{ERROR, ERROR, RUNNING}, RUNNING},
  };
  for (const auto& [answers, best] : cases) {
    auto next = answers.begin();
    probe = [&](arbor::Tick&) { return *next++; };
    EXPECT_EQ(run(), best);
    EXPECT_EQ(next, answers.end());
  }
}

TEST_F(Scopes, NestedPersonScopesStayWithinATicksBudget) {
  Branch nested = node("Probe");
  for (int level = 0; level < 12; ++level) nested = persons({1, 2, 3}, {nested});
  load(nested);
  detector.showFaces(3);
  int runs = 0;
  probe = [&](arbor::Tick&) { return ++runs, SUCCESS; };
  EXPECT_EQ(run(), RUNNING);
  EXPECT_LT(runs, arbor::kVisitsPerTick);
  EXPECT_LE(heads.updates * 3 * heads.visits_per_face, arbor::kVisitsPerTick);
}

/// Three persons, each of whose runs of the probe visits more nodes than a third of a tick may.
struct LongRuns : Scopes {
  static constexpr int kSteps = 40'000;

  void SetUp() override {
    const json all = {{"pepole_1", "true"}, {"pepole_2", "true"}, {"pepole_3", "true"}};
    tree.load(
        {{"root", "scope"},
         {"nodes",
          {{"scope", {{"id", "scope"}, {"name", "TargetScope"}, {"properties", all}, {"child", "steps"}}},
           {"steps",
            {{"id", "steps"}, {"name", "Sequence"}, {"children", std::vector<std::string>(kSteps, "p")}}},
           {"p", {{"id", "p"}, {"name", "Probe"}}}}}},
        names, &target);
    tree.init(&target, &blackboard);
    detector.showFaces(3);
    probe = [&](arbor::Tick&) {
      PersonTargetBase* who = blackboard.get(keys::targetscope);
      return ++steps[who] == kSteps && who == &person(3) ? FAILURE : SUCCESS;
    };
  }

  std::map<PersonTargetBase*, int> steps;
};

TEST_F(LongRuns, ACutPersonScopeGoesOnWithThePersonWhoseRunWasCut) {
  EXPECT_EQ(run(), RUNNING);
  EXPECT_EQ(steps[&person(2)], kSteps);
  EXPECT_LT(steps[&person(3)], kSteps);
  // The third person fails at the end, but the first two succeeded in the tick before.
  EXPECT_EQ(run(), SUCCESS);
  EXPECT_THAT(steps, testing::Each(testing::Pair(testing::_, kSteps)));
  EXPECT_EQ(steps.size(), 3U);
}

TEST_F(LongRuns, AFrameWithoutAFaceListHoldsTheCutPass) {
  EXPECT_EQ(run(), RUNNING);
  const int third = steps[&person(3)];
  detector.faces.reset();
  EXPECT_EQ(run(), RUNNING);
  EXPECT_EQ(steps[&person(3)], third);
  detector.showFaces(3);
  EXPECT_EQ(run(), SUCCESS);
  EXPECT_THAT(steps, testing::Each(testing::Pair(testing::_, kSteps)));
}

TEST_F(Scopes, AfterAPersonScopeACutPassGoesOnInTheLastPersonsMemory) {
  const auto loger = [](const char* content) { return node("Loger", {{"content", content}}); };
  const Branch scope = persons({1}, {node("Succeeder")});
  // More than a tick may visit.
  const Branch costly{"Repeater", {{"maxLoop", 150'000}}, {node("Succeeder")}};
  const std::pair<Branch, std::vector<std::string>> cases[] = {
      {{"Sequence",
        json::object(),
        {scope,
         {"Selector",
          json::object(),
          {{"Limiter", json::object(), {loger("once")}}, costly, loger("after")}}}},
       {"once", "after", "after", "after", "after", "after"}},
      {{"Sequence",
        json::object(),
        {scope, {"MemSequence", json::object(), {loger("first"), costly, node("Runner")}}}},
       {"first"}},
  };
  for (const auto& [branch, lines] : cases) {
    load(branch);
    world.log.clear();
    for (int frame = 0; frame < 6; ++frame) run();
    EXPECT_EQ(world.log.lines, lines);
  }
}

TEST_F(Scopes, DeeplyNestedPersonScopesFinishTheirPass) {
  Branch nest = node("Loger", {{"content", "deep"}});
  for (int level = 0; level < 100; ++level) nest = persons({1}, {nest});
  load(nest);
  for (const std::size_t faces : {1, 3}) {
    SCOPED_TRACE(faces);
    detector.showFaces(faces);
    world.log.clear();
    int ticks = 1;
    while (run() == RUNNING && ticks < 10) ++ticks;
    EXPECT_THAT(world.log.lines, ElementsAre("deep"));
    EXPECT_EQ(ticks, faces == 1 ? 2 : 4);
  }
}

TEST_F(Scopes, NoFaceListNoCameraAndNoPersonRunNothing) {
  int runs = 0;
  probe = [&](arbor::Tick&) { return ++runs, SUCCESS; };
  load({"TargetScope", {{"pepole_1", true}}, {node("Probe")}});
  EXPECT_EQ(run(), ERROR);
  EXPECT_EQ(target.GetTarget(1), nullptr);

  load(persons({1}, {node("Probe")}));
  detector.faces.reset();
  EXPECT_EQ(run(), ERROR);
  detector.showFaces(1);
  blackboard.set(keys::maincamera, nullptr);  // Heads cannot be placed.
  EXPECT_EQ(run(), ERROR);
  EXPECT_EQ(runs, 0);
  blackboard.set(keys::maincamera, &camera);
  detector.showFaces(0);
  EXPECT_EQ(run(), SUCCESS);
}

TEST_F(Scopes, PersonsResumeApartAndResetRewindsThemAll) {
  const Branch wait{"RepeatUntilSuccess", json::object(), {node("TargetFace")}};
  load(persons({1, 2}, {{"MemSequence", json::object(), {node("Probe"), wait, node("Runner")}}}));
  std::vector<PersonTargetBase*> starts;
  arbor::Blackboard* last_memory = nullptr;
  probe = [&](arbor::Tick& tick) {
    starts.push_back(blackboard.get(keys::targetscope));
    EXPECT_NE(std::exchange(last_memory, tick.nodestage), tick.nodestage);
    return SUCCESS;
  };
  run();
  run();
  EXPECT_THAT(starts, ElementsAre(&person(1), &person(2)));
  tree.reset(&target, &blackboard);
  run();
  EXPECT_EQ(starts.size(), 4U);
}

TEST_F(Scopes, PersonScopesNestUnlessTheirWalkWouldNeverEnd) {
  int runs = 0;
  probe = [&](arbor::Tick&) { return ++runs, SUCCESS; };
  Branch nest = persons({1, 2, 3}, {persons({1, 2}, {node("Probe")})});
  load(nest);
  run();
  EXPECT_EQ(runs, 6);

  for (int level = 0; level < 12; ++level) nest = persons({1, 2, 3}, {nest});
  EXPECT_THAT([&] { load(nest); }, ThrowsMessage<arbor::LoadError>(HasSubstr("(TargetScope) starts a walk")));
}

TEST_F(Scopes, KeysComeBackAfterAnInnerScopeAndAfterAThrow) {
  load(persons({1}, {ball({{"Sequence", json::object(), {ball({node("Probe")}), node("Probe")}}},
                          {{"physxfile", "physics.json"}})}));
  std::vector<std::pair<bool, bool>> outer_model_and_physics;
  probe = [&](arbor::Tick&) {
    outer_model_and_physics.emplace_back(blackboard.get(keys::modelscope) == &model(),
                                         blackboard.get(keys::physicsscope) != nullptr);
    return SUCCESS;
  };
  run();
  EXPECT_THAT(outer_model_and_physics, ElementsAre(std::pair(false, false), std::pair(true, true)));

  const faceinfo earlier({1, 1});
  blackboard.set(keys::facescope, &earlier);
  probe = [](arbor::Tick&) -> arbor::Status { throw std::runtime_error("broken"); };
  EXPECT_THROW(run(), std::runtime_error);
  EXPECT_EQ(blackboard.get(keys::facescope), &earlier);
  EXPECT_EQ(blackboard.get(keys::targetscope), nullptr);
  EXPECT_EQ(blackboard.get(keys::modelscope), nullptr);
}

TEST_F(Scopes, AModelIsRolledThenPitchedThenYawed) {
  load(persons({1}, {ball({}, {{"rotation", "90,0,0"}, {"scale", "1,2,3"}})}));
  EXPECT_NEAR(glm::angle(model().GetLocalRotation()), 1.57, 1e-5);
  EXPECT_THAT(model().GetLocalScale(), IsAt(1, 2, 3));
  EXPECT_EQ(run(), ERROR);

  load(persons({1}, {ball({}, {{"rotation", "90,90,90"}})}));
  EXPECT_NEAR((model().GetLocalRotation() * Vec3(1, 0, 0)).x, 1, 1e-3);
}

TEST_F(Scopes, ParticlesArePlacedAndWarmedUp) {
  load(persons({1}, {sparks({}, {{"preloopcount", 0}})}));
  EXPECT_EQ(particles()[0]->emitter->count(), 0U);
  load(persons({1}, {sparks({}, {{"preloopcount", 2}, {"position", "1,2,3"}})}));
  ASSERT_EQ(particles().size(), 2U);
  for (const auto* emitter : particles()) {
    EXPECT_THAT(emitter->GetLocalPosition(), IsAt(1, 2, 3));
    EXPECT_GT(emitter->emitter->count(), 0U);
  }
}

TEST_F(Scopes, OutsideItsScopeANodeAnswersError) {
  const json all = {{"framebegin", 0}, {"frameend", 1}, {"paramname", "Scale"}, {"soundfile", "goal.wav"}};
  for (const char* name :
       {"ModelSetHide", "ModelPlay", "ModelReset", "ModelUpdate", "SoundPlay", "SoundUpdate",
        "ParticleUpdate", "ParticleParamMusic", "TargetSetStage", "TargetStageCheck"}) {
    load(node(name, all));
    EXPECT_EQ(run(), ERROR) << name;
  }
  for (const Branch& scope :
       {ball({node("Probe")}), sparks({node("Probe")}), {"SoundScope", all, {node("Probe")}}}) {
    load(scope);
    EXPECT_EQ(run(), ERROR) << scope.name;
  }
  const std::pair<Branch, arbor::Status> others[] = {
      {node("TargetFace"), FAILURE},
      {node("TargetAction", {{"id", "Palm"}}), FAILURE},
      {node("EnablePhysics"), SUCCESS},
      {node("ParticlePositionManipulate", {{"Scale", "1,1,1"}, {"Range", "1,1,1"}}), SUCCESS},
  };
  for (const auto& [leaf, status] : others) {
    load(leaf);
    EXPECT_EQ(run(), status) << leaf.name;
  }
}

TEST_F(Scopes, ABadPropertyIsALoadErrorThatNamesNodeAndProperty) {
  const std::pair<Branch, const char*> cases[] = {
      {ball({}, {{"position", nullptr}}), "position"},
      {ball({}, {{"modelfile", nullptr}}), "modelfile"},
      {ball({}, {{"scale", "1,2"}}), "scale"},
      {ball({}, {{"rotation", 90}}), "rotation"},
      {sparks({}, {{"preloopcount", 1e12}}), "preloopcount"},
      {sparks({}, {{"third", 3}}), "third"},
      {node("SoundScope"), "soundfile"},
      {node("ModelPlay", {{"framebegin", 0}}), "frameend"},
      {node("TimeRecover"), "speed"},
      {node("ParticleParamMusic", {{"paramname", "Scale"}, {"curve1", "0,x"}}), "curve1"},
      {node("ParticlePositionManipulate", {{"Scale", "1,1,1"}}), "Range"},
      {node("TargetAction"), "id"},
      {node("VolumeActionCached"), "volume"},
  };
  for (const auto& [branch, property] : cases) {
    EXPECT_THAT(([&, &tree = branch] { load(tree); }),
                ThrowsMessage<arbor::LoadError>(
                    testing::AllOf(HasSubstr(branch.name), HasSubstr('"' + std::string(property)))));
  }
  EXPECT_EQ(dorvikbehavior(world.context, detector, heads).size(), 32U);
}

}  // namespace
}  // namespace kelsa::test
