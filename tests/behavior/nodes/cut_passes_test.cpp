/*
 * Plays each tree for twenty passes with a budget that no tick exhausts, then again with small
 * budgets that cut the walk, and expects the same leaves, answers, persons and time steps.
 * `traced` first rewrites the description so that its leaves report through Trace to
 * `Effect::note`. `Effect::play` gathers these notes and closes a pass once a tick gets through
 * without being cut. The comparison depends on `changeWorld` running between passes and not
 * between the ticks of one. The functions that return a Branch build the trees, apart from one
 * that is read from a sample file.
 */
#include <fmt/core.h>

#include "behavior/nodes/frame_step.h"
#include "framework/soundplayer.h"
#include "tests/behavior/nodes/effect_fixture.h"

namespace kelsa::test {
namespace {

using defined::triggerType;

/// What one pass did: each leaf that ran, in order, with its answer, its person and the time step it saw;
/// last what the root answered.
using Pass = std::vector<std::string>;

constexpr int kPasses = 20;
// Indexed by the numeric value of an arbor::Status, so the letters must stand in the order of that
// enumeration, with a blank for 0.
constexpr const char* kLetters = " SFRE";

class Effect;

/// Runs its child, a leaf, and tells the effect what it answered, unless the walk was cut before it ran.
class Trace : public arbor::Decorator {
 public:
  // The `leaf` property is the node's key in the description, which `traced` stores there, so two
  // leaves of one class stay apart in the notes.
  Trace(const arbor::NodeArgs& args, Effect& effect)
      : Decorator(args), leaf_(properties.text("leaf")), effect_(effect) {}

 private:
  arbor::Status decorate(arbor::Tick& tick) override;

  std::string leaf_;
  Effect& effect_;
};

/// A tree in a world of its own, whose faces, mouths, volume, clock and frame step change only between
/// passes, as they would if every pass took one tick.
class Effect : public EffectTest {
 public:
  using EffectTest::ball;
  using EffectTest::describe;
  using EffectTest::persons;
  using EffectTest::sparks;

  /// A description in the sample's files.
  static json read(const std::string& file) {
    // Built only for the file access of its world; its own tree has no nodes, so the description
    // names no root.
    const Effect reader({{"nodes", json::object()}}, 1, 1);
    return json::parse(reader.world.context.core.files.ReadFile(file).value());
  }

  Effect(const json& description, std::int64_t visits_per_tick, std::int64_t visits_per_face) {
    // Trace has to be in the table before the load, because a traced description names that class.
    names.insert(arbor::Class<Trace>("Trace", *this));
    tree.budget.visits_per_tick = visits_per_tick;
    heads.visits_per_face = visits_per_face;
    tree.load(description, names, &target);
    tree.init(&target, &blackboard);
  }

  std::vector<Pass> play() {
    std::vector<Pass> passes;
    for (int number = 0; number < kPasses; ++number) {
      changeWorld(number);
      arbor::Status status = arbor::RUNNING;
      // The bound turns a pass that never gets through into a failed comparison instead of an
      // endless loop.
      for (int ticks = 0; ticks < 100'000; ++ticks) {
        // The step depends on the pass and not on the tick: passes 0, 1 and 2 take 0.05, 0.07 and
        // 0.09 seconds, pass 3 takes 0.05 again, and every tick of a cut pass repeats the step of
        // its pass.
        status = run(0.05 + 0.02 * (number % 3));
        // The tick that completes the pass leaves here uncounted, so a play without cuts ends with
        // `cut_ticks` at 0.
        if (!tree.wasCut()) break;
        ++cut_ticks;
      }
      pass_.push_back(std::string("answers ") + kLetters[static_cast<int>(status)]);
      // Hands over the notes and leaves `pass_` empty for the next pass.
      passes.push_back(std::exchange(pass_, {}));
    }
    return passes;
  }

  void note(const std::string& leaf, arbor::Status status) {
    int person = 0;
    // The person stays 0 when the blackboard names none of the three targets. In the same way, a
    // time step of -1 in the note means that the blackboard holds none.
    for (int index = 1; index <= 3; ++index) {
      if (blackboard.get(keys::targetscope) == target.GetTarget(index)) person = index;
    }
    pass_.push_back(fmt::format("{} {} by {} in {}", leaf, kLetters[static_cast<int>(status)], person,
                                blackboard.get(keys::timespan).value_or(-1)));
  }

  int cut_ticks = 0;

 private:
  // testing::Test leaves this pure virtual, and Effect is created as a plain object, so it needs a
  // body, if an empty one.
  void TestBody() override {}

  void changeWorld(int number) {
    // Faces shown in each pass, where -1 means no face list at all and 0 an empty list. The twelve
    // entries wrap around, so pass 13 shows 3 faces as pass 1 does.
    constexpr int kFaces[] = {1, 3, 2, 3, 0, 1, -1, 2, 3, 3, 1, 2};
    const int faces = kFaces[number % std::size(kFaces)];
    faces < 0 ? detector.faces.reset() : detector.showFaces(faces);
    detector.actions.assign(3, {});
    for (int person = 0; person < 3; ++person) {
      const PixelPoint at(40 + 3 * number, 50 - person);
      // Two of the three persons open their mouths in each pass, and the one left out changes:
      // person 0 in pass 0, person 2 in pass 1, person 1 in pass 2.
      if ((number + person) % 3 != 0) {
        detector.actions[person] = {
            {{100, 100}, triggerType::OpenMouth, at, {at.x - 9, at.y - 9, at.x + 9, at.y + 9}}};
      }
    }
    heads.spacing = 1 + 0.1F * static_cast<float>(number);
    speaker.volume = 0.3 * (number % 4);
    soundplayer::ResetVolume(world.context);
    // Integer division moves the clock by one second every second pass: passes 0 and 1 are at 1,
    // passes 2 and 3 at 2, and the last pass is at 10.
    now = 1 + number / 2;
  }

  Pass pass_;
};

arbor::Status Trace::decorate(arbor::Tick& tick) {
  const arbor::Status status = child->_execute(tick);
  // A leaf that was cut is reached again in a later tick, and a note from this one would be an
  // entry that the uncut pass lacks.
  if (!tick.isCut()) effect_.note(leaf_, status);
  return status;
}

/// Puts a Trace over every leaf, gives each busy node its Succeeders, and puts 1,200 more before the root,
/// so that even a budget of 1,000 cuts every pass.
json traced(json description) {
  json& nodes = description["nodes"];
  // The loop walks this copy because it adds and replaces entries in `nodes` itself.
  const json given = nodes;
  for (const auto& [key, entry] : given.items()) {
    if (const json* busy = entry.contains("properties") ? &entry["properties"] : nullptr;
        busy && busy->contains("busy")) {
      // The children all name the one Succeeder, which gets no Trace, so a busy node uses up
      // visits without showing in a pass.
      nodes[key] = {{"name", "Sequence"}, {"children", std::vector<std::string>((*busy)["busy"], "nothing")}};
    } else if (!entry.contains("child") && !entry.contains("children")) {
      // The leaf moves to a new key and its Trace takes the old one, so parents and the root need
      // no change: `Loger` becomes a Trace whose child is `Loger/`.
      nodes[key + "/"] = entry;
      nodes[key] = {{"name", "Trace"}, {"properties", {{"leaf", key}}}, {"child", key + "/"}};
    }
  }
  // The three keys added from here on overwrite nodes of the same name, so a description must not
  // use them itself.
  nodes["nothing"] = {{"name", "Succeeder"}};
  nodes["wide"] = {{"name", "Sequence"}, {"children", std::vector<std::string>(1200, "nothing")}};
  nodes["widened"] = {{"name", "Sequence"}, {"children", {"wide", description["root"]}}};
  description["root"] = "widened";
  return description;
}

Branch composite(std::string name, std::vector<Branch> below) {
  return {std::move(name), json::object(), std::move(below)};
}

Branch decorator(std::string name, Branch below, json properties = json::object()) {
  return {std::move(name), std::move(properties), {std::move(below)}};
}

Branch loger(const char* content) {
  return node("Loger", {{"content", content}});
}

/// A sequence of that many Succeeders, which `traced` puts in.
Branch busy(int visits) {
  return node("Sequence", {{"busy", visits}});
}

Branch limit(int runs, Branch below) {
  return decorator("Limiter", std::move(below), {{"maxLoop", runs}});
}

const Branch kMouth = node("TargetAction", {{"id", "OpenMouth"}});
const Branch kFace = node("TargetFace");

/// The standard composites, with waits and limits that change what they do from pass to pass.
Branch composites() {
  // A wait begun in pass 0 finds 1 second gone in pass 2 and 2 seconds in pass 4, so 1500
  // milliseconds are not over before pass 4.
  const Branch wait_between =
      composite("MemSequence", {loger("a"), node("Wait", {{"milliseconds", 1500}}), loger("b")});
  return composite(
      "Selector",
      {composite("Priority", {decorator("Inverter", node("Succeeder")), node("Failer"), node("Runner")}),
       composite("Sequence", {node("Succeeder"), busy(300), node("Error"), loger("never")}),
       composite("MemPriority", {decorator("Inverter", node("Succeeder")), wait_between, node("Runner")}),
       composite("MemSequence",
                 {loger("one"), limit(2, node("Succeeder")), busy(200), node("Wait"), loger("two")})});
}

/// Repeats in repeats, and a repeat over a person scope, whose rounds after the first are entered in the
/// second person's memory.
Branch repeats() {
  // The inverted Succeeder never succeeds, so only the limit of 4 rounds ends this repeat.
  const Branch until =
      decorator("RepeatUntilSuccess", decorator("Inverter", node("Succeeder")), {{"maxLoop", 4}});
  const Branch inner = decorator(
      "Repeater", composite("MemSequence", {node("Succeeder"), busy(50), node("Runner")}), {{"maxLoop", 2}});
  return composite(
      "Sequence",
      {decorator("Repeater", composite("Sequence", {loger("round"), until, busy(100)}), {{"maxLoop", 3}}),
       decorator("RepeatUntilFailure", limit(3, node("Succeeder")), {{"maxLoop", 5}}),
       decorator("Repeater", inner, {{"maxLoop", 2}}),
       decorator("Repeater", Effect::persons({1, 2}, {limit(3, loger("person")), busy(30)}),
                 {{"maxLoop", 2}})});
}

// Budgets of 7 and 50 cannot cover the 100 visits of the busy node, so the tick ends between the
// check of the mouth and the log line that depends on it.
Branch mouths() {
  return Effect::persons(
      {1, 2, 3},
      {composite("Priority", {composite("Sequence", {kFace, kMouth, busy(100), loger("open")}),
                              composite("Sequence", {kFace, loger("closed")}), loger("no face")})});
}

/// After the inner scope, the limit counts in the memory of its last person, which all outer persons share.
Branch nestedScopes() {
  const Branch inner = Effect::persons({2, 3}, {composite("MemSequence", {kMouth, busy(150), kFace})});
  return Effect::persons({1, 2, 3}, {composite("Sequence", {kFace, inner, limit(4, kFace), busy(20)})});
}

// The trace records which person the blackboard names between and behind the two scopes, so a walk
// resumed there must find the same one as an uncut walk.
Branch afterAPersonScope() {
  return composite("Sequence", {Effect::persons({1}, {node("Succeeder")}),
                                composite("Selector", {limit(1, loger("once")), busy(700), loger("after")}),
                                Effect::persons({2, 3}, {kFace}),
                                composite("MemSequence", {loger("first"), busy(300), node("Runner")})});
}

/// Slows time down and speeds it up again, while a model and particles take the steps.
Branch time() {
  // Under small budgets the 300 busy visits part TimeSlowdown from the ModelUpdate behind it. The
  // slowed step must then last into later ticks, although `run` calls `setFrameStep` at the start
  // of each.
  const Branch pass =
      composite("Sequence",
                {node("TimeSlowdown", {{"speed", 2}}), busy(300), decorator("isRunning", node("ModelUpdate")),
                 node("TimeRecover", {{"speed", 3}}), decorator("isRunning", node("ModelUpdate")),
                 Effect::sparks({node("ParticleUpdate")}), node("Runner")});
  const Branch play = node("ModelPlay", {{"framebegin", 0}, {"frameend", 30}});
  return Effect::persons({1, 2}, {Effect::ball({composite("MemSequence", {play, pass})})});
}

Branch clocks() {
  // Counted from pass 0, the clock has moved 2 seconds in pass 4 and 3 seconds in pass 6, so the
  // limit of 2500 milliseconds is first exceeded in pass 6.
  const Branch timed = composite("Sequence", {busy(500), node("Wait", {{"milliseconds", 1000}})});
  return composite("Sequence", {decorator("MaxTime", timed, {{"maxTime", 2500}}), loger("late")});
}

/// Every action on a person's model, particles, sound and stage.
Branch content() {
  const Branch follow =
      composite("Sequence",
                {kMouth, node("ParticlePositionManipulate", {{"Scale", "1,1,1"}, {"Range", "0.5,0.5,0.5"}})});
  // A Priority that ends in a Runner holds the MemSequence at its step until the check before it
  // succeeds in a later pass. The volume goes through 0, 0.3, 0.6 and 0.9, so 0.5 is exceeded in
  // the last two of every four passes.
  const Branch steps =
      composite("MemSequence",
                {node("ModelSetShow"),
                 node("ModelPlay", {{"framebegin", 10}, {"frameend", 40}, {"loop", "true"}}),
                 node("ParticleShow"),
                 node("ParticleReset"),
                 node("SoundPlay"),
                 composite("Priority", {node("VolumeAction", {{"volume", 0.5}}), node("Runner")}),
                 node("ParticleParamMusic", {{"paramname", "OFFSETY"}, {"curve1", "0,0"}, {"curve2", "1,2"}}),
                 node("ParticleParamReset", {{"paramname", "Scale"}}),
                 composite("Priority", {follow, node("Runner")}),
                 node("SoundStop"),
                 node("SoundUpdate"),
                 node("ModelStop"),
                 node("ModelReset", {{"frame", 3}}),
                 node("ModelSetHide"),
                 node("ParticleHide"),
                 composite("Priority", {node("VolumeActionCached", {{"volume", 0.2}}), node("Runner")}),
                 node("EnablePhysics"),
                 busy(200),
                 node("DisablePhysics"),
                 node("SystemLoger", {{"content", "done"}}),
                 node("TargetSetStage", {{"stage", 2}}),
                 node("TargetStageCheck", {{"stage", 2}}),
                 node("ModelUpdate")});
  const Branch sound{"SoundScope", {{"soundfile", "goal.wav"}}, {steps}};
  return Effect::persons({1, 2}, {Effect::ball({Effect::sparks({sound})}, {{"physxfile", "physics.json"}})});
}

struct Tree {
  std::string name;
  json description;  ///< Or the file that holds it.
};

// GoogleTest finds this function by argument-dependent lookup and prints a parameter by its name
// instead of by its contents.
void PrintTo(const Tree& tree, std::ostream* out) {
  *out << tree.name;
}

std::vector<Tree> trees() {
  const auto tree = [](std::string name, const Branch& root) {
    return Tree{std::move(name), Effect::describe(root)};
  };
  return {tree("Composites", composites()),
          tree("Repeats", repeats()),
          tree("Mouths", mouths()),
          tree("NestedScopes", nestedScopes()),
          tree("AfterAPersonScope", afterAPersonScope()),
          tree("Time", time()),
          tree("Clocks", clocks()),
          tree("Content", content()),
          {"Football", "docs:mienlift/football/tree.json"}};
}

class CutPasses : public testing::TestWithParam<Tree> {};

TEST_P(CutPasses, DifferFromUncutOnesInTimingOnly) {
  const json& given = GetParam().description;
  const json description = traced(given.is_string() ? Effect::read(given) : given);
  Effect whole(description, arbor::kVisitsPerTick, HeadsInARow().visits_per_face);
  const std::vector<Pass> uncut = whole.play();
  // A cut in the reference play would leave nothing uncut to compare with, so the test stops here.
  ASSERT_EQ(whole.cut_ticks, 0);
  // Each of the nine pairs gets a fresh Effect, so no memory carries over. With 7 visits a tick
  // and 10 a face, a single face costs more than a whole tick has, and the pass must still get
  // through.
  for (const std::int64_t budget : {7, 50, 1000}) {
    for (const std::int64_t charge : {1, 3, 10}) {
      SCOPED_TRACE(fmt::format("{} visits a tick, {} a face", budget, charge));
      Effect cut(description, budget, charge);
      const std::vector<Pass> passes = cut.play();
      // At least one cut tick a pass on average, which shows that the budget really took effect.
      EXPECT_GE(cut.cut_ticks, kPasses);
      for (int number = 0; number < kPasses; ++number) {
        EXPECT_EQ(passes[number], uncut[number]) << "pass " << number;
        // Later passes build on the memory that this one left, so their differences would only
        // repeat the first.
        if (passes[number] != uncut[number]) break;
      }
    }
  }
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Trees, CutPasses, testing::ValuesIn(trees()),
                         [](const testing::TestParamInfo<Tree>& info) { return info.param.name; });

}  // namespace
}  // namespace kelsa::test
