/*
 * Checks how the particle service spreads emitters over its worker threads and what becomes of
 * emitters that are queued or go away around a cycle. Calls to Scheduled, or to a node's
 * AsyncUpdate, only queue steps; the service's AsyncUpdate then runs them as one cycle on the
 * workers. Work posted to the engine's mailbox can run while such a cycle is under way, which the
 * tests use to reach in from outside. The last test compares the outcome with stepping the nodes
 * directly.
 */
#include <thread>

#include <gmock/gmock.h>

#include "models/particles/async_particle_node.h"
#include "tests/support/world.h"

namespace kelsa::test {
namespace {

using namespace dorviknode;
using testing::ElementsAre;
using testing::HasSubstr;

// Notes its steps and the thread that made the last.
class Probe : public engine::ParticleEmitter {
 public:
  Probe() : ParticleEmitter(1) { Stop(); }

  std::size_t count() const override { return 0; }
  engine::ParticleRecords records() const override { return {}; }
  std::span<const Field> ownFields() const override { return {}; }

  std::vector<float> spans;
  std::thread::id thread;

 private:
  void advance(float span) override {
    // No lock guards this, so a probe's steps must all run on one thread within a cycle, and the
    // tests read them after AsyncUpdate.
    spans.push_back(span);
    thread = std::this_thread::get_id();
  }
  void add(const engine::StartValues&, float) override {}
  void clear() override {}
  void makeRoom(std::size_t) override {}
};

class ParticleService : public testing::Test {
 protected:
  ParticleService() {
    world.start({8, 8});
    service.Initialize();
  }

  World world{{.worker_count = 2}};
  // Built from world.context, so it has to come after the world and be destroyed before it.
  ParticleUpdateService service{world.context};
};

TEST_F(ParticleService, PinsAnEmitterForOneCycleAndRotatesOnAcrossCycles) {
  EXPECT_EQ(world.log.lines.back(), "2");
  const auto a = std::make_shared<Probe>(), b = std::make_shared<Probe>(), c = std::make_shared<Probe>();
  service.Scheduled(a, 0.01F);
  service.Scheduled(b);
  service.Scheduled(a, 0.02F);
  service.Scheduled(c);
  service.Scheduled(a);
  world.engine.mailbox.settle();
  EXPECT_TRUE(a->spans.empty());
  service.AsyncUpdate();
  EXPECT_THAT(a->spans, ElementsAre(0.01F, 0.02F, 0.0333F));
  // Pinning goes by first appearance: a, b and c get workers first, second, first. Three emitters
  // on two workers leave the turn at second, so the next cycle deals second, first, second.
  const std::thread::id first = a->thread, second = b->thread;
  EXPECT_NE(first, second);
  EXPECT_NE(first, std::this_thread::get_id());
  EXPECT_EQ(c->thread, first);

  for (const auto& probe : {a, b, c}) service.Scheduled(probe);
  EXPECT_TRUE(service.Clear());
  service.AsyncUpdate();
  EXPECT_THAT((std::array{a->thread, b->thread, c->thread}), ElementsAre(second, first, second));
  EXPECT_EQ(a->spans.size(), 4U);
}

TEST_F(ParticleService, PausesOnlyForWorkAndTakesNoneMeanwhile) {
  const auto probe = std::make_shared<Probe>();
  // The empty cycle below leaves this closure in the mailbox. It runs during the later cycle that
  // has work, where its Scheduled call is refused, so the probe steps once.
  world.engine.mailbox.post([&] { service.Scheduled(probe); });
  service.AsyncUpdate();
  EXPECT_TRUE(world.log.errors.empty());

  service.Scheduled(probe);
  service.AsyncUpdate();
  EXPECT_EQ(probe->spans.size(), 1U);
  EXPECT_THAT(world.log.errors, ElementsAre(HasSubstr("while a particle cycle runs")));

  ParticleUpdateService unstarted(world.context);
  unstarted.Scheduled(probe);
  unstarted.AsyncUpdate();
  EXPECT_THAT(world.log.errors.back(), HasSubstr("not initialised"));
}

TEST_F(ParticleService, ANodeMayGoBeforeOrDuringItsCycle) {
  auto early = std::make_unique<ParticleNode>(world.context, service);
  auto late = std::make_unique<ParticleNode>(world.context, service);
  for (ParticleNode* node : {early.get(), late.get()}) {
    node->CreateEmitter("CPU");
    for (int i = 0; i < 50; ++i) node->AsyncUpdate(0.1F);
  }
  // Expiry right after the reset shows that the 50 queued steps hold no ownership of the emitter.
  const std::weak_ptr dropped = early->emitter;
  early.reset();
  EXPECT_TRUE(dropped.expired());
  world.engine.mailbox.post([&] { late.reset(); });
  service.AsyncUpdate();
  EXPECT_EQ(late, nullptr);
  EXPECT_TRUE(world.log.errors.empty());
}

TEST_F(ParticleService, ACycleEqualsSteppingOneByOne) {
  const auto play = [&](bool parallel) {
    world.engine.random.seed(7);
    std::deque<ParticleNode> nodes;
    for (const std::string name : {"sparks", "snow", "flame", "sparks", "snow"}) {
      EXPECT_TRUE(
          nodes.emplace_back(world.context, service).CreateResource("docs:particles/" + name + ".json"));
    }
    for (int frame = 0; frame < 15; ++frame) {
      for (ParticleNode& node : nodes) parallel ? node.AsyncUpdate(0.1F) : node.Update(0.1F);
      service.AsyncUpdate();
    }
    std::vector<std::byte> bytes;
    for (const ParticleNode& node : nodes) {
      // Keeps the comparison from passing on nearly empty nodes.
      EXPECT_GT(node.emitter->count(), 50U);
      std::ranges::copy(node.emitter->records().bytes, std::back_inserter(bytes));
    }
    return bytes;
  };
  EXPECT_TRUE(play(true) == play(false));
}

}  // namespace
}  // namespace kelsa::test
