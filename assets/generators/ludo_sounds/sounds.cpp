// The game's sounds. All are in C major, so that those that overlap agree.

#include "assets/generators/synth/synth.h"

namespace kelsa::synth {
namespace {

/// A die that bounces ever faster and softer.
Score rattle() {
  Score score;
  // Seven knocks. The gaps shrink from 0.105 to 0.034, so the last one starts at about 0.387, and
  // the level falls from 0.3 to 0.12. The last two gaps are shorter than a knock's 0.045, so the
  // final three run into each other.
  double at = 0;
  double gap = 0.105;
  double level = 0.3;
  for (const double hertz : {930, 1240, 820, 1130, 980, 1310, 1050}) {
    score.push_back(
        {.at = at, .length = 0.045, .pitch = hertz, .level = level, .attack = 0.001, .timbre = kWood});
    at += gap;
    gap *= 0.8;
    level *= 0.86;
  }
  return score;
}

Note knock(double at, double hertz, double level) {
  return {.at = at,
          .length = 0.09,
          .pitch = hertz,
          .glide = 0.9,
          .level = level,
          .attack = 0.001,
          .timbre = kWood};
}

// Starts together with the sound it belongs to, as it sets no start time, and drops steeply in
// pitch, which gives weight to a hit or a stop.
Note thud(double hertz, double level) {
  return {.length = 0.22, .pitch = hertz, .glide = 0.35, .level = level};
}

// Four parts on one time line. The rising notes start 0.12 apart and end at 0.66, just after the
// E5 enters at 0.6. The chord comes in at 0.74, its step of 0 sounding all four notes at once, and
// lasts until 2.34. The bells start from 0.8 on and fade under it. To shift one part, check these
// overlaps.
Score fanfare() {
  return run({.length = 0.3, .level = 0.2, .attack = 0.015, .timbre = kHorn}, {"G4", "C5", "E5", "G5"},
             0.12) +
         run({.at = 0.6, .length = 0.22, .level = 0.2, .attack = 0.015, .timbre = kHorn}, {"E5"}, 0) +
         run({.at = 0.74, .length = 1.6, .level = 0.12, .attack = 0.02, .timbre = kHorn},
             {"C4", "C5", "E5", "G5"}, 0) +
         run({.at = 0.8, .length = 0.7, .level = 0.07, .timbre = kBell}, {"C6", "E6", "G6", "C7"}, 0.07);
}

std::map<std::string, Score> scores() {
  // Templates without a pitch, which run fills in from the note names. The first serves both
  // "double" and "obstable_cancel", so a change to it is heard in both.
  const Note bar{.length = 0.3, .level = 0.3, .timbre = kMarimba};
  const Note bell{.length = 0.7, .level = 0.18, .timbre = kBell};
  // The keys name the sounds for writeAll. A sound may be a run, a list of layered notes, or both
  // kinds of helper mixed: in "hit" the thud and the noise start together, and the falling tone
  // follows at 0.08.
  return {
      {"fly",
       {{.length = 0.35, .pitch = pitch("G4"), .glide = 3.2, .level = 0.35, .attack = 0.02},
        {.length = 0.35, .pitch = 900, .glide = 4, .level = 0.14, .attack = 0.08, .timbre = kNoise}}},
      {"move", {{.length = 0.11, .pitch = pitch("E5"), .glide = 1.08, .level = 0.26, .timbre = kMarimba}}},
      {"hit",
       {thud(230, 0.7),
        {.length = 0.12, .pitch = 2200, .glide = 0.3, .level = 0.35, .attack = 0.001, .timbre = kNoise},
        {.at = 0.08, .length = 0.4, .pitch = pitch("G5"), .glide = 0.4, .level = 0.16, .attack = 0.02}}},
      {"back",
       run({.length = 0.05, .glide = 0.8, .level = 0.15, .timbre = kMarimba}, {"A5", "G5", "E5"}, 0.05)},
      {"back_end", run({.length = 0.34, .glide = 0.94, .level = 0.17, .attack = 0.03, .timbre = kHorn},
                       {"E4", "C4"}, 0.17)},
      {"double", run(bar, {"G5", "C6"}, 0.06)},
      {"end", run(bell, {"C5", "E5", "G5", "C6", "E6"}, 0.075)},
      {"get_prop", run({.length = 0.35, .level = 0.13, .timbre = kBell}, {"G5", "C6", "E6", "G6"}, 0.045)},
      {"use_prop",
       run({.length = 0.3, .glide = 1.06, .level = 0.15, .timbre = kBell}, {"E6", "C6", "G6"}, 0.06)},
      {"set_obstable", {knock(0, 520, 0.35)}},
      {"obstable_determine", {knock(0, 390, 0.4), knock(0.12, 390, 0.4), knock(0.24, 523, 0.45)}},
      {"obstable_cancel", run(bar, {"G4", "D4"}, 0.08)},
      {"obstable_stop", {thud(170, 0.55), knock(0, 290, 0.4), knock(0.1, 270, 0.18)}},
      {"roll", rattle()},
      {"six", run({.length = 0.4, .level = 0.13, .timbre = kBell}, {"G5", "E6"}, 0.07)},
      {"your_turn",
       run({.length = 0.45, .level = 0.14, .attack = 0.01, .timbre = kMarimba}, {"C5", "G5"}, 0.11)},
      {"win", fanfare()},
      {"game_over", run({.length = 0.9, .level = 0.17, .timbre = kBell}, {"G5", "E5", "D5", "C5"}, 0.18)},
  };
}

}  // namespace
}  // namespace kelsa::synth

int main(int argc, char** argv) {
  return kelsa::synth::writeAll(argc, argv, kelsa::synth::scores());
}
