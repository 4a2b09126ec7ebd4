#pragma once

#include "engine/particles/emitter.h"

namespace kelsa::engine {

/// Keeps only start values; the vertex shader works out the rest from each particle's age. Its records change
/// when a particle is born or dies, and at no other time.
class GpuEmitter final : public ParticleEmitter {
 public:
  using ParticleEmitter::ParticleEmitter;

  [[nodiscard]] std::size_t count() const override { return records_.size(); }
  [[nodiscard]] ParticleRecords records() const override;
  [[nodiscard]] std::span<const Field> ownFields() const override;

 private:
  struct Record {
    ParticleState state;  ///< As at birth, but for the age.
    Vec3 acceleration;
    float spin;
  };

  void advance(float span) override;
  void add(const StartValues& start, float age) override;
  void clear() override;
  void makeRoom(std::size_t particles) override { records_.reserve(particles); }

  void catchUp();

  std::vector<Record> records_;
  double behind_ = 0;              ///< Seconds since the ages in the records were true.
  double first_death_ = INFINITY;  ///< As a value of `behind_`.
};

}  // namespace kelsa::engine
