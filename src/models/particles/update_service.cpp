/*
 * Spreads the steps of particle emitters over worker threads and waits for them. The service pins
 * each emitter to a worker for one cycle and sends the step there; the worker's agent keeps it in
 * a list. AsyncUpdate then has every agent run its list, and each answers once through the shared
 * callback, which the service counts. Initialize must come before anything is scheduled.
 */
#include "models/particles/update_service.h"

namespace kelsa::dorviknode {

void ParticleUpdateAgent::Initialize(engine::Reply<> done) {
  done_ = std::move(done);
  schedulelist_.clear();
}

void ParticleUpdateAgent::Scheduled(std::weak_ptr<engine::ParticleEmitter> emitter, float span) {
  schedulelist_.push_back({std::move(emitter), span});
}

void ParticleUpdateAgent::AsyncUpdate() {
  for (const Step& step : schedulelist_) {
    // The list does not keep an emitter alive; the lock does so just for the length of its step.
    if (const auto emitter = step.emitter.lock()) emitter->Update(step.span);
  }
  schedulelist_.clear();
  // Sent even after an empty list, because the service waits for one answer per worker.
  done_();
}

void ParticleUpdateService::Initialize() {
  if (!workers_.empty()) return;
  if (!context_.g_callbackhandle)
    return context_.log.ERROR("the particle update service needs an entry object");
  // Registered before the loop, since every agent is given this reply.
  done_ = context_.g_callbackhandle->RegisterCallback<>([this] { OnAsyncUpdateDone(); });
  const int workercount = context_.core.worker_count;
  context_.log.LOG(std::to_string(workercount));
  for (int i = 0; i < workercount; ++i) {
    workers_.push_back(std::make_unique<AgentHandle>(context_.core));
    workers_.back()->send(&ParticleUpdateAgent::Initialize, done_.reply);
  }
}

void ParticleUpdateService::Scheduled(const std::shared_ptr<engine::ParticleEmitter>& emitter,
                                      std::optional<float> timespan) {
  if (workers_.empty()) return context_.log.ERROR("the particle update service is not initialised");
  if (in_cycle_) return context_.log.ERROR("an emitter cannot be scheduled while a particle cycle runs");
  // An emitter already pinned keeps its worker, and `index_` moves on only for a new one. With
  // three workers, scheduling A, B, A, C uses workers 0, 1, 0, 2, and the next new emitter gets 0.
  const auto [pinned, is_new] = scheduled_.try_emplace(emitter.get(), index_);
  if (is_new) index_ = (index_ + 1) % workers_.size();
  workers_[pinned->second]->send(&ParticleUpdateAgent::Scheduled, std::weak_ptr(emitter),
                                 timespan.value_or(kDefaultSpan));
}

void ParticleUpdateService::AsyncUpdate() {
  if (scheduled_.empty()) return;
  donecount_ = 0;
  for (const auto& worker : workers_) worker->send(&ParticleUpdateAgent::AsyncUpdate);
  scheduled_.clear();
  // Callbacks delivered during the wait could call Scheduled; the flag makes it refuse them.
  in_cycle_ = true;
  context_.core.mailbox.deliverUntil([this] { return donecount_ == workers_.size(); });
  in_cycle_ = false;
}

bool ParticleUpdateService::Clear() {
  for (const auto& worker : workers_) worker->send(&ParticleUpdateAgent::Clear);
  return true;
}

}  // namespace kelsa::dorviknode
