#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/worker.h"
#include "engine/particles/emitter.h"
#include "framework/entry.h"

namespace kelsa::dorviknode {

/// One worker's share of a cycle.
class ParticleUpdateAgent {
 public:
  void Initialize(engine::Reply<> done);
  void Scheduled(std::weak_ptr<engine::ParticleEmitter> emitter, float span);

  /// Steps the emitters that still exist, in order, and reports; also when there was none.
  void AsyncUpdate();

  /// Gives back the list's memory.
  void Clear() { schedulelist_.shrink_to_fit(); }

 private:
  struct Step {
    std::weak_ptr<engine::ParticleEmitter> emitter;
    float span;
  };

  engine::Reply<> done_;
  std::vector<Step> schedulelist_;
};

/// Steps emitters on worker threads. The entry object holds the one service, initialises it before the first
/// frame, and calls AsyncUpdate at the end of every frame's update. For the script thread only.
class ParticleUpdateService {
 public:
  static constexpr float kDefaultSpan = 0.0333F;

  explicit ParticleUpdateService(Context& context) : context_(context) {}
  ParticleUpdateService(const ParticleUpdateService&) = delete;
  ParticleUpdateService& operator=(const ParticleUpdateService&) = delete;

  /// Starts the workers. It needs the entry object; a second call does nothing.
  void Initialize();

  /// Queues one step for the next cycle. All steps of an emitter in one cycle go to one worker, in order.
  /// An emitter that is dropped before its turn is skipped.
  void Scheduled(const std::shared_ptr<engine::ParticleEmitter>& emitter,
                 std::optional<float> timespan = std::nullopt);

  /// Runs the queued steps and returns when all are made. Other workers' callbacks run meanwhile; they must
  /// leave the emitters alone.
  void AsyncUpdate();

  void OnAsyncUpdateDone() { ++donecount_; }

  bool Clear();

 private:
  using AgentHandle = engine::WorkerService<ParticleUpdateAgent>;

  Context& context_;
  WorkerCallback<> done_;
  std::vector<std::unique_ptr<AgentHandle>> workers_;
  std::size_t index_ = 0;  ///< The worker for the next emitter that has none in this cycle.
  std::map<const engine::ParticleEmitter*, std::size_t> scheduled_;
  std::size_t donecount_ = 0;
  bool in_cycle_ = false;
};

}  // namespace kelsa::dorviknode
