#include "engine/particles/modifier.h"

namespace kelsa::engine {

void ParticleModifier::resetMultipliers() {
  for (Channel& channel : channels_) channel.multiplier = 1;
}

// A hash, so that a particle need not store a number for each parameter.
float ParticleModifier::chance(ParticleParam param, std::uint32_t seed) {
  std::uint32_t bits = seed + static_cast<std::uint32_t>(param) * 0x9E3779B9U;
  bits = (bits ^ (bits >> 16)) * 0x85EBCA6BU;
  bits = (bits ^ (bits >> 13)) * 0xC2B2AE35U;
  return static_cast<float>(bits >> 8) * 0x1p-23F - 1.0F;
}

}  // namespace kelsa::engine
