#pragma once

#include <cstdint>

#include "apps/ludo/play/match_flow.h"
#include "apps/ludo/play/save_store.h"
#include "engine/core/random.h"

namespace kelsa::ludo::play {

/// A match on this machine, which the game referees. It is saved whenever a seat is to roll, and the save is
/// removed when it is over.
class LocalMatch final : public MatchFlow {
 public:
  /// With a board it resumes. The store, which may be null, outlives it.
  LocalMatch(Table table, std::optional<LocalSnapshot> board, Outlets outlets, SaveStore* store,
             std::uint32_t seed);

  void start() override;

 private:
  int throwDie() override { return dice_.between(1, kSix); }
  void playDie(bool chosen) override;
  void openFenceChoice() override;
  void closeFenceChoice() override;
  void notice(const GameEvent& event) override;

  void takeSave(std::string_view text);

  std::optional<LocalSnapshot> resumed_;
  SaveStore* store_;
  engine::Random dice_;
  bool over_ = false;
};

}  // namespace kelsa::ludo::play
