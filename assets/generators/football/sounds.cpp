// The football sample's sound: a kick, a shower of bells, and a crowd that swells behind them.

#include "assets/generators/synth/synth.h"

int main(int argc, char** argv) {
  using namespace kelsa::synth;
  const Score kick = {{.length = 0.2, .pitch = 170, .glide = 0.35, .level = 0.6},
                      {.length = 0.05, .pitch = 900, .level = 0.25, .attack = 0.001, .timbre = kNoise}};
  const Score bells = run({.at = 0.06, .length = 0.7, .level = 0.17, .timbre = kBell},
                          {"C5", "E5", "G5", "C6", "E6", "G6", "C7"}, 0.055);
  const Score crowd = run({.length = 1.4, .glide = 1.2, .level = 0.14, .attack = 0.35, .timbre = kNoise},
                          {"A4", "A5", "E6"}, 0.04);
  return writeAll(argc, argv, {{"goal", kick + bells + crowd}});
}
