#pragma once

#include "behavior/nodes/scoped_action.h"

namespace kelsa {

class Context;

arbor::Status hideParticles(const ParticleList& particles, arbor::Tick& tick);
arbor::Status showParticles(const ParticleList& particles, arbor::Tick& tick);
arbor::Status resetParticles(const ParticleList& particles, arbor::Tick& tick);
/// Queues a step for the driver's next particle cycle. It always answers RUNNING.
arbor::Status updateParticles(const ParticleList& particles, arbor::Tick& tick);

using ParticleHide = PlainAction<keys::particlescope, hideParticles>;
using ParticleShow = PlainAction<keys::particlescope, showParticles>;
using ParticleReset = PlainAction<keys::particlescope, resetParticles>;
using ParticleUpdate = PlainAction<keys::particlescope, updateParticles>;

using ParticleAction = ScopedAction<keys::particlescope>;

/// Sets the multiplier of "paramname" back to 1.
class ParticleParamReset : public ParticleAction {
 public:
  explicit ParticleParamReset(const arbor::NodeArgs& args)
      : ParticleAction(args), paramname_(properties.text("paramname")) {}

 private:
  arbor::Status act(const ParticleList& particles, arbor::Tick& tick) override;

  std::string paramname_;
};

/// Drives the multiplier of "paramname", or an axis of the global offset or scale, by the volume through a
/// curve. Without a curve point it changes nothing.
class ParticleParamMusic : public ParticleAction {
 public:
  ParticleParamMusic(const arbor::NodeArgs& args, Context& context);

 private:
  arbor::Status act(const ParticleList& particles, arbor::Tick& tick) override;
  [[nodiscard]] float valueAt(float volume) const;
  void apply(dorviknode::AsyncParticleNode& node, float value) const;

  Context& context_;
  std::string paramname_;
  std::vector<Vec2> curves_;  ///< Volume and value, by rising volume.
};

/// Moves the particles' global offset as the last matched action moves: across the picture for x and y, and
/// by the growth of its rectangle for z. All persons share the offset, and nothing clears it.
class ParticlePositionManipulate : public ParticleAction {
 public:
  explicit ParticlePositionManipulate(const arbor::NodeArgs& args);

  arbor::Status tick(arbor::Tick& tick) override;

 private:
  arbor::Status act(const ParticleList& particles, arbor::Tick& tick) override;

  Vec3 zoom_;
  Vec3 range_;
  Vec3 globaloffset_{0.0F};
  // None until the first tick that finds an action.
  std::optional<Vec2> lastpos_;
  float lastdiangle_ = 0;
};

}  // namespace kelsa
