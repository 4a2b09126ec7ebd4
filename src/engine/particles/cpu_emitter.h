#pragma once

#include "engine/particles/emitter.h"
#include "engine/particles/modifier.h"

namespace kelsa::engine {

/// Steps every particle on the processor, under the control of its modifier.
class CpuEmitter final : public ParticleEmitter {
 public:
  /// A particle as it is drawn.
  struct Sprite {
    ParticleState state;
    float hue;
    float saturation;
    float stretch;
    float disturbance;
    Vec3 tilt;
  };

  using ParticleEmitter::ParticleEmitter;

  /// Oldest first.
  [[nodiscard]] std::span<const Sprite> sprites() const { return sprites_; }

  [[nodiscard]] std::size_t count() const override { return particles_.size(); }
  [[nodiscard]] ParticleRecords records() const override { return {std::as_bytes(sprites())}; }
  [[nodiscard]] std::span<const Field> ownFields() const override;

  ParticleModifier modifier;

 private:
  struct Particle {
    StartValues start;
    Vec3 position = start.position;
    Vec3 velocity = start.velocity;
    float angle = start.angle;
    float age = 0;
  };

  void advance(float span) override;
  void add(const StartValues& start, float age) override;
  void clear() override;
  void makeRoom(std::size_t particles) override;

  [[nodiscard]] Sprite step(Particle& particle, float span) const;
  void move(Particle& particle, float span) const;
  [[nodiscard]] Vec3 accelerationOf(const Particle& particle, float life) const;
  [[nodiscard]] Sprite spriteOf(const Particle& particle) const;

  // One sprite for each particle, at the same index.
  std::vector<Particle> particles_;
  std::vector<Sprite> sprites_;
};

}  // namespace kelsa::engine
