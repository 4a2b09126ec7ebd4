#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "apps/ludo/play/match_flow.h"
#include "apps/ludo/referee.h"

namespace kelsa::ludo::play {

/// An online or watched match against the stand-in referee, which throws the die and plays the other seats.
/// The host sets the pace: the referee stands still while a die is rolling or being read.
class ServedMatch final : public MatchFlow {
 public:
  ServedMatch(const Table& table, Outlets outlets, std::uint32_t seed);

  void start() override;
  void hear(int code, std::string_view text) override;
  void update(double seconds) override;

 private:
  int throwDie() override;
  void playDie(bool chosen) override;
  void openFenceChoice() override;
  void closeFenceChoice() override;
  void notice(const GameEvent& event) override;

  void relay(double seconds = 0);
  void countProps();
  [[nodiscard]] LocalSnapshot position() const;

  Referee referee_;
  std::string thrown_;  ///< The referee's word of the value, until the die has shown it.
  int sixes_ = 0;       ///< Of the seat in turn, before its present roll.
};

}  // namespace kelsa::ludo::play
