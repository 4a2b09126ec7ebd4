/*
 * Checks that a worker runs calls one after another on its own thread, while their results wait in
 * the Core's mailbox until the test thread delivers them. A service either queues a call and moves
 * on, or waits for the call's return value. Replies travel through an agent to the receiver, which
 * records them.
 */
#include "engine/core/worker.h"

#include <atomic>
#include <numeric>

#include <gmock/gmock.h>

#include "engine/core/agent.h"
#include "tests/support/captured_log.h"

namespace kelsa::engine {
namespace {

// Replying with the running sum makes the order of the calls visible in the results.
struct Adder {
  void add(const Reply<int>& reply, int value) { reply(sum += value); }
  int total() const { return sum; }
  void fail() { throw std::runtime_error("no such file"); }

  int sum = 0;
};

struct WorkerTest : testing::Test {
  test::CapturedLog log;
  Core core{log, {}};
  std::vector<int> results;
  std::shared_ptr<Agent::Receiver> receiver = std::make_shared<Agent::Receiver>(
      [this, script_thread = std::this_thread::get_id()](int /*index*/, const std::any& values) {
        EXPECT_EQ(std::this_thread::get_id(), script_thread);
        results.push_back(std::get<0>(std::any_cast<std::tuple<int>>(values)));
      });
  Reply<int> reply{Agent(core.mailbox, receiver), 1};
};

TEST_F(WorkerTest, CallsRunInOrderAndResultsWaitForTheFrame) {
  WorkerService<Adder> adder(core);
  for (int i = 0; i < 500; ++i) adder.send(&Adder::add, reply, 1);
  // Calls run in order, so waiting for this one also waits for the 500 queued before it. Their
  // replies still stay undelivered.
  EXPECT_EQ(adder.call(&Adder::total), 500);
  EXPECT_TRUE(results.empty());
  EXPECT_NE(adder.call([](Adder&) { return std::this_thread::get_id(); }), std::this_thread::get_id());

  core.runFrame();
  std::vector<int> sums(500);
  std::iota(sums.begin(), sums.end(), 1);
  EXPECT_EQ(results, sums);
}

TEST_F(WorkerTest, TheScriptCanWaitForReportsButNeverForOneThatWillNotCome) {
  WorkerService<Adder> first(core);
  WorkerService<Adder> second(core);
  first.send(&Adder::add, reply, 1);
  second.send(&Adder::add, reply, 2);
  EXPECT_TRUE(core.mailbox.deliverUntil([&] { return results.size() == 2; }));

  first.send(&Adder::fail);
  // The failed call sends no reply, so the wait must end with false once no more work can bring
  // one.
  EXPECT_FALSE(core.mailbox.deliverUntil([&] { return results.size() == 3; }));
  EXPECT_THAT(log.errors, testing::ElementsAre("worker call failed: no such file"));
  EXPECT_EQ(log.caught(), 1);
  // A caller that waits gets the exception itself, and the worker still serves the next call.
  EXPECT_THROW(first.call(&Adder::fail), std::runtime_error);
  EXPECT_EQ(first.call(&Adder::total), 1);
}

TEST_F(WorkerTest, ShutdownFinishesTheRunningCallAndReleasesTheRest) {
  const auto cargo = std::make_shared<int>();
  std::atomic<bool> started = false;
  bool finished = false;
  {
    Worker worker(core);
    worker.send([&] {
      started = true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      reply(1);
      finished = true;
    });
    // These queue up behind the sleeping call. Each closure holds a copy of the cargo, so a use
    // count of 1 later shows that all were released.
    for (int i = 0; i < 100; ++i) worker.send([this, cargo] { reply(2); });
    while (!started) std::this_thread::yield();
  }
  EXPECT_TRUE(finished);
  EXPECT_EQ(cargo.use_count(), 1);

  // The finished call has already replied, but a reply does not keep its receiver alive, so
  // settling delivers nothing.
  receiver.reset();
  core.mailbox.settle();
  EXPECT_TRUE(results.empty());
}

}  // namespace
}  // namespace kelsa::engine
