#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "desktop/sound/clip.h"

namespace kelsa::desktop {

/// A clip that is being played.
struct Voice {
  std::shared_ptr<const Clip> clip;  ///< Never null or empty.
  int loops = 1;                     ///< 0 plays without end.
  bool paused = false;
  double gain = 1;
  double gain_per_second = 0;  ///< The gain stops at 0 and at 1.
  std::uint64_t played = 0;    ///< Frames, counted over all loops.
};

/// Adds voices up. It knows neither devices nor time, and takes no lock.
class Mixer {
 public:
  /// How many of the latest frames the volume is measured over.
  static constexpr std::size_t kVolumeWindow = 2048;

  /// Writes the next frames of the mix.
  void mix(std::span<AudioFrame> out);

  /// Lets frames pass that nobody hears. It costs no more for an hour than for the volume's window.
  void skip(std::uint64_t frames);

  /// The loudness of the latest frames: 0 for silence, 1 for a sine wave at full scale.
  [[nodiscard]] double volume() const;

  std::map<int, Voice> voices;  ///< By their owner's id. One that has ended is removed.

 private:
  void advance(std::uint64_t frames);

  std::vector<float> power_ = std::vector<float>(kVolumeWindow);  ///< A ring.
  std::size_t next_power_ = 0;
};

}  // namespace kelsa::desktop
