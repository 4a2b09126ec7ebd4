#pragma once

#include "models/particles/particle_node.h"
#include "models/particles/update_service.h"

namespace kelsa::dorviknode {

/// A particle node whose AsyncUpdate leaves the step to the next cycle of the service, which outlives it.
class AsyncParticleNode : public particlenode::ParticleNode {
 public:
  AsyncParticleNode(Context& context, ParticleUpdateService& service)
      : ParticleNode(context), service_(service) {}

  void AsyncUpdate(std::optional<float> span) override {
    if (hasEmitter(__func__)) service_.Scheduled(emitter, span);
  }

 private:
  ParticleUpdateService& service_;
};

/// The class that scenes and behaviour trees use.
using ParticleNode = AsyncParticleNode;

}  // namespace kelsa::dorviknode
