/*
 * Drives kelsamain as a host would, with data, touches, resizes, frames, pauses and task answers,
 * and checks what its controllers, timers and callbacks see. Logic and Render append to one shared
 * list, so the order of calls between the two can be compared as well. The fixture has already
 * started the entry when a test begins and has moved the start-up events aside, so events holds
 * only what the test itself causes.
 */
#include "framework/kelsamain.h"

#include <gmock/gmock.h>

#include "engine/core/worker.h"
#include "engine/scene/camera_component.h"
#include "framework/utility.h"
#include "tests/support/world.h"

namespace kelsa {
namespace {

using testing::ElementsAre;
using Events = std::vector<std::string>;

struct Logic : LogicControllerBase {
  explicit Logic(Events& events) : events(events) {}
  void Initialize() override { events.push_back("logic init"); }
  void OnUpdate(double dt) override {
    events.push_back("logic " + numberText(dt));
    // The act is taken out before it runs, so one that runs a frame or throws is not repeated in
    // the next update.
    if (const auto act = std::exchange(next_update, nullptr)) act();
  }
  void OnData(std::string_view text) override { events.emplace_back(text); }
  void Exit() override { events.push_back("logic exit"); }

  Events& events;
  std::function<void()> next_update;
};

struct Render : RenderControllerBase {
  Render(Events& events, test::World& world) : events(events), world(world) {}
  void Preload() override {
    // The count shows whether the host had its init text before or after the preload.
    events.push_back("preload, inits " + std::to_string(world.host.init_texts.size()));
  }
  void OnWindowCreated() override {
    // Notes the width and the surface updates at the moment of the call, which proves that the
    // layout is already new while the host has not been told yet.
    events.push_back("window " + std::to_string(world.context.basedefine.screenwidth) + ", surfaces " +
                     std::to_string(world.host.surface_updates));
  }
  void OnUpdate(double dt) override { events.push_back("render " + numberText(dt)); }
  void OnTouch(const engine::TouchInfo& /*touch*/) override { events.push_back("touch"); }
  void Exit() override { events.push_back("render exit"); }

  Events& events;
  test::World& world;
};

struct KelsaMain : testing::Test {
  Events takeEvents() { return std::exchange(events, {}); }

  // Declared first because logic and entry are built with it. The members below depend on this
  // order, and start_up comes last to empty the list after the start.
  Events events;
  test::World world;
  std::shared_ptr<Logic> logic = std::make_shared<Logic>(events);
  kelsamain& entry = world.start({600, 800}, logic, std::make_shared<Render>(events, world));
  Events start_up = takeEvents();
};

TEST_F(KelsaMain, CallsTheControllersInOrderFromStartToAbort) {
  EXPECT_THAT(start_up, ElementsAre("logic init", "preload, inits 0", "window 600, surfaces 0"));
  EXPECT_THAT(world.host.init_texts, ElementsAre("{}"));

  world.log.is_debug = true;
  // The percent signs show that the text is logged as it stands and not used as a format.
  EXPECT_TRUE(entry.OnData("50% %s"));
  EXPECT_TRUE(world.log.contains("JSON:50% %s"));
  world.tap({1, 1});
  world.runFrames(1, 0.25);
  entry.Abort();
  // This frame comes after the abort and must not add any event.
  world.runFrames(1);
  EXPECT_THAT(events,
              ElementsAre("50% %s", "touch", "logic 0.25", "render 0.25", "logic exit", "render exit"));
  EXPECT_TRUE(world.engine.aborted());
}

TEST_F(KelsaMain, SetsUpTheEngineAndTheMainCamera) {
  EXPECT_TRUE(world.engine.dynamic_batching);
  EXPECT_EQ(world.engine.action_accuracy, 0.001);
  ASSERT_EQ(world.engine.scene.cameras.size(), 1U);
  const engine::CameraComponent& camera = *world.engine.scene.cameras[0];
  EXPECT_TRUE(camera.isActive());
  // A point in the plane z = 0 lands at z = -1 in view space, a distance between the near plane at
  // 0.01 and the far one at 10.
  EXPECT_EQ(camera.GetView() * Vec4(0, 1, 0, 1), Vec4(0, 1, -1, 1));
  EXPECT_EQ(Vec2(camera.GetNear(), camera.GetFar()), Vec2(0.01, 10));
}

TEST_F(KelsaMain, EveryPositiveResizeRescalesAndTellsTheHost) {
  world.context.basedefine.designwidth = 750;
  // Only the second size counts, since both sides have to be positive.
  for (const IVec2 size : {IVec2(0, 0), IVec2(1080, 1920), IVec2(100, -1)}) world.resize(size);
  EXPECT_THAT(events, ElementsAre("window 1080, surfaces 1"));
  EXPECT_EQ(world.host.surface_updates, 2);
  // 1080 / 750 is 1.44, so 100 design units become 144.
  EXPECT_EQ(world.context.basedefine.vec3(100, 0, 0), Vec3(144, 0, 0));
}

TEST_F(KelsaMain, ASizeThatTheEngineDoesNotDrawIsLaidOutAndWarnedOf) {
  // Called on the entry alone, so the engine keeps drawing 600 x 800.
  entry.OnResizeView(0, 0, 540, 1200);
  EXPECT_THAT(world.log.warnings, ElementsAre(testing::HasSubstr("laid out for 540 x 1200, but the engine "
                                                                 "draws 600 x 800")));
  world.resize({540, 1200});
  EXPECT_THAT(events, ElementsAre("window 540, surfaces 1", "window 540, surfaces 2"));
  // Once the engine has the size too, the same layout gives no further warning.
  EXPECT_EQ(world.log.warnings.size(), 1U);
}

TEST_F(KelsaMain, ReportsTheRateOnceMoreThanThreeSecondsHaveGathered) {
  // 12 frames of 0.25 are exactly 3 seconds, which is not yet more than three.
  world.runFrames(12, 0.25);
  EXPECT_TRUE(world.host.messages.empty());
  world.runFrames(1, 0.25);
  world.runFrames(7, 0.5);
  // The 13th frame makes 13 / 3.25 = 4. Then 7 / 3.5 = 2, which comes out only if both the frames
  // and the time started from zero.
  EXPECT_THAT(world.host.messages, ElementsAre(testing::FieldsAre(3, "4"), testing::FieldsAre(3, "2")));
}

TEST_F(KelsaMain, APauseStopsTimeAndResumingClearsTheCounters) {
  world.runFrames(1, 2);
  entry.OnPause();
  world.runFrames(1, 10);
  EXPECT_TRUE(world.engine.timers.paused());
  entry.OnResume();
  world.runFrames(1, 2);
  // During the pause the controllers are still called, with a time of 0. The 2 seconds before it
  // and the 2 after it would exceed three together, so the missing message shows that resuming
  // cleared them.
  EXPECT_THAT(events, ElementsAre("logic 2", "render 2", "logic 0", "render 0", "logic 2", "render 2"));
  EXPECT_TRUE(world.host.messages.empty());
}

TEST_F(KelsaMain, AFrameInsideAFrameIsSkippedAndItsTimeIsLost) {
  // Runs a frame from within the logic update. Its 0.5 seconds are not added to the next frame,
  // which still gets 1.
  logic->next_update = [&] { world.runFrames(1, 0.5); };
  world.runFrames(2, 1);
  EXPECT_THAT(events, ElementsAre("logic 1", "render 1", "logic 1", "render 1"));
}

TEST_F(KelsaMain, AnErrorInAnUpdateIsLoggedAndFramesGoOn) {
  logic->next_update = [] { throw std::runtime_error("no board"); };
  world.runFrames(2, 1);
  // The render update of the failing frame still runs.
  EXPECT_THAT(events, ElementsAre("logic 1", "render 1", "logic 1", "render 1"));
  EXPECT_THAT(world.log.errors, ElementsAre("Update failed: no board"));
  EXPECT_EQ(world.log.caught(), 1);
}

TEST_F(KelsaMain, TimersFireAtTheFirstTickAndThenByTheirPeriod) {
  std::map<std::string, std::vector<int>> fired;
  int tick = 0;
  for (const double period : {3.0, 2.5, 0.5}) {
    const std::string id = numberText(period);
    // The id is captured by value because it ends with each turn of the loop, long before the
    // timer fires.
    entry.registerTimerCallback(period, id, [&, id] { fired[id].push_back(tick); });
  }
  // The id 3 is already taken by the timer above, so this callback must never run.
  entry.registerTimerCallback(1, "3", [] { ADD_FAILURE(); });
  entry.registerTimerCallback(1, "empty", nullptr);
  entry.registerTimerCallback(1, "once", [&] {
    // The timer removes itself while its own callback is running, which has to leave the others
    // intact.
    entry.unregisterTimer("once");
    fired["once"].push_back(tick);
  });
  // Timers do not run before they are registered with the timer system, so nothing is recorded for
  // tick 0.
  world.runFrames(2, 1);
  entry.doRegisterToTimerSystem();
  for (tick = 1; tick <= 7; ++tick) {
    world.runFrames(1, 0.5);
    // Registering again in the middle of a second must not restart the timers or make them fire
    // twice.
    entry.doRegisterToTimerSystem();
    world.runFrames(1, 0.5);
  }
  entry.doUnregisterToTimerSystem();
  // By now tick is 8, so a timer still running would show up in the lists below.
  world.runFrames(2, 1);

  EXPECT_THAT(fired["3"], ElementsAre(1, 4, 7));
  // 2.5 seconds after tick 1 is 3.5, so the timer fires at 4. The period counts from there: 6.5
  // leads to 7, where a fixed schedule would give 6.
  EXPECT_THAT(fired["2.5"], ElementsAre(1, 4, 7));
  // A period shorter than a tick fires once per tick and does not catch up.
  EXPECT_THAT(fired["0.5"], ElementsAre(1, 2, 3, 4, 5, 6, 7));
  EXPECT_THAT(fired["once"], ElementsAre(1));
  EXPECT_TRUE(world.log.errors.empty());
}

TEST_F(KelsaMain, ATaskIsForgottenAtItsFirstAnswerUnlessItAskedToStay) {
  const auto note = [&](bool ok, std::string_view text) {
    events.push_back((ok ? "+" : "-") + std::string(text));
  };
  const auto noteAndRenew = [&](bool ok, std::string_view text) {
    note(ok, text);
    // The id is forgotten before its callback runs, so a second answer from within finds nothing.
    EXPECT_FALSE(entry.onAppTaskFinish(2, true, "again"));
    // Registering from within a callback is allowed and gets a fresh id. Even a null callback
    // takes one, and its answer below returns true without an event.
    EXPECT_EQ(entry.registerRenderCallback(nullptr), 4);
  };
  EXPECT_EQ(entry.registerRenderCallback(noteAndRenew), 2);
  // The false makes the callback stay after an answer, until it is unregistered.
  EXPECT_EQ(entry.registerRenderCallback(note, false), 3);

  EXPECT_TRUE(entry.onAppTaskFinish(2, true, "a"));
  EXPECT_TRUE(entry.onAppTaskFinish(3, false, "b"));
  EXPECT_TRUE(entry.onAppTaskFinish(3, true, "c"));
  EXPECT_TRUE(entry.onAppTaskFinish(4, true, "d"));
  entry.unregisterRenderCallback(3);
  EXPECT_FALSE(entry.onAppTaskFinish(3, true, "e"));
  EXPECT_THAT(events, ElementsAre("+a", "-b", "+c"));
}

TEST_F(KelsaMain, AnErrorInATaskCallbackIsLoggedAndTheAnswerReturns) {
  int calls = 0;
  const auto fail = [&](bool, std::string_view text) {
    ++calls;
    throw std::runtime_error(std::string(text));
  };
  EXPECT_EQ(entry.registerRenderCallback(fail), 2);
  EXPECT_EQ(entry.registerRenderCallback(fail, false), 3);
  EXPECT_TRUE(entry.onAppTaskFinish(2, true, "no label"));
  // The callback was forgotten although it threw.
  EXPECT_FALSE(entry.onAppTaskFinish(2, true, "again"));
  EXPECT_TRUE(entry.onAppTaskFinish(3, false, "no image"));
  // A staying callback is kept after an error, so the third call is this one.
  EXPECT_TRUE(entry.onAppTaskFinish(3, true, "still no image"));
  EXPECT_EQ(calls, 3);
  EXPECT_THAT(world.log.errors,
              ElementsAre("task callback failed: no label", "task callback failed: no image",
                          "task callback failed: still no image"));
  EXPECT_EQ(world.log.caught(), 3);
}

TEST_F(KelsaMain, WorkersReachACallbackOnlyWhileItsOwnerKeepsIt) {
  auto lapsing = entry.RegisterCallback<>([] { ADD_FAILURE(); });
  const auto kept = entry.RegisterCallback<int, std::string>([&](int number, const std::string& text) {
    events.push_back(text);
    return number * 2;
  });
  engine::Worker worker(world.engine);
  worker.send([first = lapsing.reply, second = kept.reply] {
    first();
    second(1, "arrived");
  });
  // Given up before the mailbox is settled, so the first reply finds no callback even if the
  // worker sent it earlier.
  lapsing.registration.reset();
  world.engine.mailbox.settle();

  EXPECT_THAT(events, ElementsAre("arrived"));
  EXPECT_EQ(std::any_cast<int>(entry.CallbackFunction(2, std::tuple(21, std::string()))), 42);
  // An unknown index gives an empty result and no error.
  EXPECT_FALSE(entry.CallbackFunction(99, {}).has_value());
  // Index 1 is free again but not handed out, so a late reply cannot reach a newer callback.
  EXPECT_EQ(entry.RegisterCallback<>([] {}).reply.index, 3);
}

}  // namespace
}  // namespace kelsa
