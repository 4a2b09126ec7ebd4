#pragma once

#include <cstdint>
#include <memory>

namespace kelsa::engine {

/// Pseudo-random numbers that depend on the host's seed alone. Not for sharing between threads.
class Random {
 public:
  explicit Random(std::uint32_t host_seed);
  ~Random();

  /// Starts a new sequence, picked by this value together with the host's seed.
  void seed(std::int64_t value);

  /// Uniform over min to max, both included; min must not exceed max.
  int between(int min, int max);

  /// Uniform over [0, 1).
  double unit();

 private:
  struct Generator;  // Keeps <random> out of a header that nearly every file includes.

  std::uint32_t host_seed_;
  std::unique_ptr<Generator> generator_;
};

}  // namespace kelsa::engine
