#pragma once

#include <map>
#include <span>
#include <string>
#include <vector>

/// A small synthesiser for the sounds that the build makes. A sound is a list of notes.
namespace kelsa::synth {

inline constexpr int kSampleRate = 44100;

/// A sine wave at a multiple of the note's pitch, which dies away `damping` times as fast as the note.
struct Partial {
  double ratio = 1;
  double level = 1;
  double damping = 1;
};

struct Timbre {
  std::vector<Partial> partials;
  double noise = 0;  ///< The level of a band of noise around the pitch.
};

inline const Timbre kPure{{{1, 1, 1}}};
inline const Timbre kMarimba{{{1, 1, 1}, {4, 0.3, 3.5}, {9.2, 0.08, 8}}};
inline const Timbre kBell{{{1, 1, 1}, {2, 0.4, 1.5}, {3, 0.16, 2.2}, {5.4, 0.08, 4}}};
inline const Timbre kHorn{{{1, 1, 1}, {2, 0.55, 1.1}, {3, 0.35, 1.3}, {4, 0.18, 1.6}, {5, 0.09, 2}}};
inline const Timbre kWood{{{1, 1, 1}, {2.4, 0.5, 1.8}, {3.9, 0.25, 2.6}}, 0.5};
inline const Timbre kNoise{{}, 1};

/// Times are in seconds, pitches in hertz.
struct Note {
  double at = 0;
  double length = 0.2;  ///< It dies away to nothing in this time.
  double pitch = 440;
  double glide = 1;  ///< The pitch at the end as a multiple of that at the start.
  double level = 0.5;
  double attack = 0.003;
  Timbre timbre = kPure;
};

using Score = std::vector<Note>;

/// The pitch of a name such as "C5", "F#4" or "Bb3"; "A4" is 440. Throws std::invalid_argument.
[[nodiscard]] double pitch(const std::string& name);

/// `first` played at each of the pitches, one every `gap` seconds; a gap of 0 gives a chord.
[[nodiscard]] Score run(const Note& first, const std::vector<std::string>& pitches, double gap);

/// Both at once.
[[nodiscard]] Score operator+(Score a, const Score& b);

/// Mono samples until the last note ends, the same every time. Loud passages are limited softly.
[[nodiscard]] std::vector<double> render(const Score& score);

/// The bytes of a 16-bit mono WAV file.
[[nodiscard]] std::string encodeWav(std::span<const double> samples);

/// The `main` of a generator: each argument is a file to write, named after its score. Returns the exit
/// status.
int writeAll(int argc, char** argv, const std::map<std::string, Score>& scores);

}  // namespace kelsa::synth
