/*
 * Stores birth values and lets one shared clock, `behind_`, run on instead of ageing each record.
 * A birth, a clear or the first due death makes `catchUp` fold that clock into the ages.
 */
#include "engine/particles/gpu_emitter.h"

namespace kelsa::engine {
namespace {

constexpr ParticleEmitter::Field kGpuFields[] = {{"ATTRIBUTE_PARTICLE_FORCE", 4}};

}  // namespace

ParticleRecords GpuEmitter::records() const {
  static_assert(sizeof(Record) == sizeof(ParticleState) + 4 * sizeof(float));
  return {std::as_bytes(std::span(records_)), static_cast<float>(behind_)};
}

std::span<const ParticleEmitter::Field> GpuEmitter::ownFields() const {
  return kGpuFields;
}

void GpuEmitter::advance(float span) {
  behind_ += span;
  if (life_type == LifeType::Normal && behind_ >= first_death_) catchUp();
}

void GpuEmitter::add(const StartValues& start, float age) {
  // The new record's age is true now, so the older ages must be too before they share one clock.
  if (behind_ > 0) catchUp();
  records_.push_back({stateAtBirth(start), start.acceleration, start.spin});
  records_.back().state.age = age;
  first_death_ = std::min<double>(first_death_, start.lifetime - age);
  markChanged();
}

void GpuEmitter::clear() {
  records_.clear();
  // With no records left this just zeroes the clock and forgets the first death.
  catchUp();
}

void GpuEmitter::catchUp() {
  first_death_ = INFINITY;
  std::size_t kept = 0;
  for (Record record : records_) {
    ParticleState& state = record.state;
    state.age += static_cast<float>(behind_);
    if (isDead(state.age, state.lifetime)) continue;
    first_death_ = std::min<double>(first_death_, state.lifetime - state.age);
    // `kept` never passes the record being read, so survivors move forward in place and stay
    // oldest first.
    records_[kept++] = record;
  }
  records_.resize(kept);
  behind_ = 0;
  markChanged();
}

}  // namespace kelsa::engine
