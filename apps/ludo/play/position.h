#pragma once

#include <optional>
#include <vector>

#include "apps/ludo/play/table.h"
#include "ludo/protocol/snapshot.h"
#include "ludo/rules/match_controller.h"

namespace kelsa::ludo::play {

/// The host's own copy of the board, made from a snapshot, and what the rules say about it. The host cannot
/// see into the game, yet has to tell what a roll allows and to play for the computer.
class Position final : private MatchController {
 public:
  /// The snapshot names a seat in turn, and all questions are about that seat.
  Position(const LocalSnapshot& snapshot, gametype game, Log& log);

  [[nodiscard]] Outcome outcome(int value) const;

  /// The chessman that the computer would play; the value must allow a move.
  [[nodiscard]] Chess bestPiece(int value);

  /// A value worth a dice-control prop: one that captures, finishes or frees a seat with nothing to move.
  [[nodiscard]] std::optional<int> wantedValue() const;

  /// A free cell just ahead of the leading rival; none while the seat's last fence still stands.
  [[nodiscard]] std::optional<Pos> wantedFence() const;

  /// `winners`, followed by the other seats in the order of how far they have come.
  [[nodiscard]] std::vector<int> standings(const std::vector<int>& winners) const;

 private:
  void start() override {}
  void onUpdate() override {}
  void OnData(std::string_view /*text*/) override {}
  void onChessClick(int /*player_id*/, int chess_id, bool /*userclick*/) override { clicked_ = chess_id; }

  [[nodiscard]] const Player& mover() const { return *findPlayer(current_gamer_id); }
  [[nodiscard]] std::vector<Chess> playable(int value) const;

  int sixes_ = 0;
  int clicked_ = 1;
};

}  // namespace kelsa::ludo::play
