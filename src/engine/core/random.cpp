/*
 * Draws from a Mersenne Twister seeded with the host's seed and a given value, 0 until another is
 * set.
 */
#include "engine/core/random.h"

#include <random>

namespace kelsa::engine {

struct Random::Generator : std::mt19937 {};

Random::Random(std::uint32_t host_seed) : host_seed_(host_seed), generator_(std::make_unique<Generator>()) {
  seed(0);
}

Random::~Random() = default;

void Random::seed(std::int64_t value) {
  // A seed_seq keeps 32 bits of each entry, so the value goes in as two halves.
  std::seed_seq seeds{host_seed_, static_cast<std::uint32_t>(value), static_cast<std::uint32_t>(value >> 32)};
  generator_->seed(seeds);
}

int Random::between(int min, int max) {
  return std::uniform_int_distribution(min, max)(*generator_);
}

double Random::unit() {
  return std::uniform_real_distribution()(*generator_);
}

}  // namespace kelsa::engine
