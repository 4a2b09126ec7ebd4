#pragma once

#include <functional>
#include <map>

#include "tests/ludo/match/game_harness.h"

namespace kelsa::test {

/// Hosts a local match and plays its people: it rolls a seeded die, taps ringed chessmen and sets the fences
/// that seats pick up.
class LocalHost {
 public:
  explicit LocalHost(GameHarness& table) : table_(table) {}

  /// Seat 3 and, with `all_people`, the others too are people.
  void start(ludo::gametype game, int seats, bool all_people);
  /// Runs one frame. False once the match is over.
  bool step(double seconds);
  /// False when the match has stalled.
  bool playToEnd(double seconds_each);

  std::vector<int> winners;
  int frames = 0;
  int fences_set = 0;
  int reports = 0;                 ///< Negative codes.
  std::function<void()> on_asked;  ///< Runs when a seat has been asked to roll.

 private:
  void hear(const std::string& event);

  GameHarness& table_;
  std::map<int, int> fences_held_;
  int asked_ = 0;  ///< The seat that is to roll.
  bool placing_ = false;
  bool over_ = false;
};

}  // namespace kelsa::test
