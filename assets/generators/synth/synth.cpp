/*
 * Renders scores of notes to samples and writes them as WAV files. writeAll picks a score by each
 * output file's name, render mixes its notes with addNote and squashes the sum, and encodeWav
 * turns that into 16-bit mono. pitch, run and the + operator serve to build the scores beforehand.
 */
#include "assets/generators/synth/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <numbers>
#include <stdexcept>

namespace kelsa::synth {
namespace {

constexpr double kTurn = 2 * std::numbers::pi;
constexpr double kDecay = 4;  ///< A note falls to e^-4 over its length; a taper takes the rest.

/// White noise through a state-variable band-pass filter.
class NoiseBand {
 public:
  double next(double centre) {
    // The seed is fixed and each note owns its NoiseBand, so rendering a score again gives the
    // same samples. Overflow wraps, as the generator needs.
    state_ = state_ * 1664525U + 1013904223U;
    const double white = state_ / 2147483648.0 - 1;
    // The cap keeps the filter stable. A centre of zero would make the return below divide by
    // zero, so pitch and glide must be above zero.
    const double f = 2 * std::sin(std::numbers::pi * std::min(centre, 6000.0) / kSampleRate);
    low_ += f * band_;
    band_ += f * (white - low_ - kWidth * band_);
    return band_ / std::sqrt(f);  // A narrower band holds less of the noise.
  }

 private:
  static constexpr double kWidth = 0.7;

  std::uint32_t state_ = 1;
  double low_ = 0;
  double band_ = 0;
};

std::size_t samplesIn(double seconds) {
  return static_cast<std::size_t>(std::lround(seconds * kSampleRate));
}

void addNote(const Note& note, std::span<double> out) {
  NoiseBand noise;
  double phase = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double time = static_cast<double>(i) / kSampleRate;
    const double done = time / note.length;
    const double frequency = note.pitch * std::pow(note.glide, done);
    // Adding up the phase keeps the wave unbroken as the pitch glides. It is not wrapped at a
    // turn, since a partial with a fractional ratio would jump.
    phase += kTurn * frequency / kSampleRate;
    double value = note.timbre.noise * noise.next(frequency) * std::exp(-kDecay * done);
    for (const Partial& partial : note.timbre.partials) {
      // Above half the sample rate a partial would fold back as a false tone.
      if (frequency * partial.ratio >= kSampleRate / 2.0) continue;
      value += partial.level * std::sin(phase * partial.ratio) * std::exp(-kDecay * partial.damping * done);
    }
    // An attack of 0 takes the second branch, so nothing is divided by it.
    const double onset = time < note.attack ? time / note.attack : 1;
    // The taper is 1 until seven eighths of the note, then falls straight to 0: at 0.95 of the
    // length it is 0.4.
    out[i] += note.level * value * onset * std::min(1.0, (1 - done) * 8);
  }
}

void appendLittleEndian(std::string& bytes, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes += static_cast<char>(value >> (8 * i));
}

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream file(path, std::ios::binary);
  if (!(file << bytes).flush()) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

double pitch(const std::string& name) {
  // The dots hold the places of the black keys, so the index counts semitones above C.
  const std::size_t letter = name.size() < 2 ? name.npos : std::string_view("C.D.EF.G.A.B").find(name[0]);
  if (letter == name.npos) throw std::invalid_argument("not a note: " + name);
  const int accidental = name[1] == '#' ? 1 : name[1] == 'b' ? -1 : 0;
  const int octave = std::stoi(name.substr(accidental == 0 ? 1 : 2));
  // A is semitone 9, so "A4" is 440; "C#5" lies 1 - 8/12 octaves higher, at about 554.
  return 440 * std::exp2(octave - 4 + (static_cast<int>(letter) + accidental - 9) / 12.0);
}

Score run(const Note& first, const std::vector<std::string>& pitches, double gap) {
  Score score;
  for (Note note = first; const std::string& name : pitches) {
    note.pitch = pitch(name);
    score.push_back(note);
    note.at += gap;
  }
  return score;
}

Score operator+(Score a, const Score& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::vector<double> render(const Score& score) {
  std::vector<double> samples;
  for (const Note& note : score) {
    const std::size_t first = samplesIn(note.at);
    const std::size_t count = samplesIn(note.length);
    // Grows with zeros and never shrinks, so notes may overlap and come in any order; the span is
    // taken afterwards, as resizing can move the samples.
    samples.resize(std::max(samples.size(), first + count));
    addNote(note, std::span(samples).subspan(first, count));
  }
  for (double& sample : samples) sample = std::tanh(sample);
  return samples;
}

std::string encodeWav(std::span<const double> samples) {
  const auto data_size = static_cast<std::uint32_t>(samples.size() * 2);
  std::string bytes = "RIFF";
  // 36 counts the bytes between this field and the samples: 4 for "WAVE", 24 for the format and 8
  // for the data header.
  appendLittleEndian(bytes, 36 + data_size, 4);
  bytes += "WAVEfmt ";
  appendLittleEndian(bytes, 16, 4);  // The size of the format,
  appendLittleEndian(bytes, 1, 2);   // which is integer samples
  appendLittleEndian(bytes, 1, 2);   // on one channel.
  appendLittleEndian(bytes, kSampleRate, 4);
  appendLittleEndian(bytes, kSampleRate * 2, 4);  // Bytes a second,
  appendLittleEndian(bytes, 2, 2);                // bytes a frame,
  appendLittleEndian(bytes, 16, 2);               // bits a sample.
  bytes += "data";
  appendLittleEndian(bytes, data_size, 4);
  for (const double sample : samples) {
    // Negative values keep their two's complement: -1 becomes -32767, stored as the bytes 01 80.
    appendLittleEndian(bytes, static_cast<std::uint32_t>(std::lround(std::clamp(sample, -1.0, 1.0) * 32767)),
                       2);
  }
  return bytes;
}

int writeAll(int argc, char** argv, const std::map<std::string, Score>& scores) {
  try {
    for (const std::filesystem::path path : std::span(argv + 1, argv + argc)) {
      // A path such as "out/chime.wav" looks up "chime". The first missing score stops the run,
      // with earlier files already written.
      const auto score = scores.find(path.stem());
      if (score == scores.end()) throw std::runtime_error("no score for " + path.string());
      writeFile(path, encodeWav(render(score->second)));
    }
  } catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
  }
  return 0;
}

}  // namespace kelsa::synth
