/*
 * Sums the running voices into one block of frames and keeps the power of the latest frames for
 * the volume. mix() reads each voice at its present position and then has advance() move it on;
 * skip() does the same for unheard time, but renders just the tail that the volume needs. Callers
 * must keep other threads away meanwhile.
 */
#include "desktop/sound/mixer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace kelsa::desktop {
namespace {

std::uint64_t framesLeft(const Voice& voice) {
  if (voice.loops <= 0) return std::numeric_limits<std::uint64_t>::max();
  // A clip of 100 frames with 3 loops and 250 played has 50 left.
  return voice.clip->size() * static_cast<std::uint64_t>(voice.loops) - voice.played;
}

// The gain moves in a straight line: from 1 at -0.5 per second, 22050 frames later it is 0.75.
double gainAfter(const Voice& voice, std::uint64_t frames) {
  return std::clamp(voice.gain + voice.gain_per_second * static_cast<double>(frames) / kSampleRate, 0.0, 1.0);
}

void addVoice(const Voice& voice, std::span<AudioFrame> out) {
  const Clip& clip = *voice.clip;
  const std::uint64_t count = std::min<std::uint64_t>(out.size(), framesLeft(voice));
  std::size_t at = voice.played % clip.size();
  for (std::size_t i = 0; i < count; ++i) {
    const auto gain = static_cast<float>(gainAfter(voice, i));
    out[i].left += clip[at].left * gain;
    out[i].right += clip[at].right * gain;
    if (++at == clip.size()) at = 0;
  }
}

}  // namespace

void Mixer::mix(std::span<AudioFrame> out) {
  std::ranges::fill(out, AudioFrame{});
  for (const auto& [id, voice] : voices) {
    if (!voice.paused) addVoice(voice, out);
  }
  // This follows the adding, since addVoice() starts from the position and gain at the block's
  // beginning.
  advance(out.size());
  for (AudioFrame& frame : out) {
    frame = {std::clamp(frame.left, -1.0F, 1.0F), std::clamp(frame.right, -1.0F, 1.0F)};
    power_[next_power_] = frame.left * frame.left + frame.right * frame.right;
    next_power_ = (next_power_ + 1) % kVolumeWindow;
  }
}

void Mixer::skip(std::uint64_t frames) {
  std::vector<AudioFrame> measured(std::min<std::uint64_t>(frames, kVolumeWindow));
  // Of 5000 frames, 2952 are counted off here and the last 2048 are mixed.
  advance(frames - measured.size());
  mix(measured);
}

double Mixer::volume() const {
  // A full sine wave has a mean square of a half on each of the two channels.
  return std::min(1.0, std::sqrt(std::accumulate(power_.begin(), power_.end(), 0.0) / kVolumeWindow));
}

void Mixer::advance(std::uint64_t frames) {
  for (auto& [id, voice] : voices) {
    if (voice.paused) continue;
    voice.gain = gainAfter(voice, frames);
    voice.played += std::min(frames, framesLeft(voice));
  }
  std::erase_if(voices, [](const auto& entry) { return framesLeft(entry.second) == 0; });
}

}  // namespace kelsa::desktop
