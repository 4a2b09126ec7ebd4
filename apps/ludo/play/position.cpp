/*
 * Rebuilds a board from a snapshot and answers questions about the seat in turn. The constructor
 * fills in the pieces, the seat in turn with its count of sixes, and the props. The queries then
 * work through mover() and playable(), which depend on that seat being set.
 */
#include "apps/ludo/play/position.h"

#include <algorithm>

#include "apps/ludo/referee_board.h"
#include "ludo/rules/road.h"

namespace kelsa::ludo::play {
namespace {

constexpr int kStepsToFinish = 57;

}  // namespace

Position::Position(const LocalSnapshot& snapshot, gametype game, Log& match_log)
    : MatchController(match_log) {
  for (const LocalSeat& seat : snapshot.playerInfos) {
    // A person's seat gets the computer role as well, since bestPiece() relies on the controller
    // to click a piece by itself, whoever is in turn.
    Player& player = addGamer(seat.playerId, GAME_ROLE_COMPUTER).player;
    player.setGameType(game);
    player.setHasBarrier(game == GAME_QUICK && seat.barrier);
    for (const auto& [id, pos] : seat.chesses) {
      player.findChess(id)->updatePos(pos, 0);
      // wantedFence() compares these counts to find the leading rival.
      player.findChess(id)->step = pos.cell() == kFinish ? kStepsToFinish : player.moveChessBackStep(id);
    }
    if (seat.status != PLAYER_IN_TURN) continue;
    current_gamer_id = seat.playerId;
    sixes_ = seat.sixNumber;
  }
  for (const auto& [pos, type, owner] : snapshot.props) {
    (owner == 0 ? props_Infos : gamerProp[owner]).addProp(pos, type);
  }
}

Outcome Position::outcome(int value) const {
  // sixes_ holds the sixes before this roll. With a limit of three, two earlier ones make 2 + 1
  // and the turn is forfeit, whatever the pieces could do.
  if (value == kSix && sixes_ + 1 >= Ruler::kSixesToForfeit) return Outcome::ThirdSix;
  const std::vector<Chess> pieces = playable(value);
  if (pieces.empty()) {
    return std::ranges::any_of(mover().chess, &Chess::isUnderWay) ? Outcome::NoMove : Outcome::NeedsSix;
  }
  // Pieces under way on the same cell count as a single move. One that is not under way never
  // matches, so two pieces waiting to start remain a choice.
  const auto with_first = [&](const Chess& chess) {
    return chess.isUnderWay() && chess.getBoardPos() == pieces.front().getBoardPos();
  };
  return pieces.size() == 1 || std::ranges::all_of(pieces, with_first) ? Outcome::OneMove : Outcome::Choice;
}

Chess Position::bestPiece(int value) {
  // The controller picks a piece and reports it through onChessClick(), which stores it in
  // clicked_.
  findGamer(current_gamer_id)->onDiceNumValid(value);
  return *mover().findChess(clicked_);
}

std::optional<int> Position::wantedValue() const {
  const Players players = getPlayers();
  // Counts down, so the highest value that qualifies wins.
  for (int value = kSix; value >= 1; --value) {
    if (outcome(value) == Outcome::ThirdSix) continue;
    for (const Chess& chess : playable(value)) {
      const Pos landing = mover().getChessMovePos(chess.chess_id, value);
      const bool captures = !ruler.getShouldMoveBackChess(chess.player_id, landing, players).empty();
      // With no piece under way, outcome(1) is NeedsSix. Only a six can then move a piece out, so
      // six is returned.
      if (captures || landing.cell() == kFinish || outcome(1) == Outcome::NeedsSix) return value;
    }
  }
  return std::nullopt;
}

std::optional<Pos> Position::wantedFence() const {
  const auto own = gamerProp.find(*current_gamer_id);
  if (own != gamerProp.end() && !own->second.props_Infos.empty()) return std::nullopt;
  std::optional<Pos> best;
  int lead = 0;
  for (const auto& [seat, player] : getPlayers()) {
    for (const Chess& chess : player->chess) {
      // Only a strictly greater step count passes, so the first of two equal rivals is kept. lead
      // grows only when the cell ahead can take a fence: if the piece at step 30 is ruled out, one
      // at step 12 can still be chosen.
      if (seat == current_gamer_id || !chess.isUnderWay() || chess.step <= lead) continue;
      const Walk ahead = player->getInnerMoveChess(chess.chess_id, 1);
      if (ahead.empty() || !ahead[0].cell().isOnGrid()) continue;
      if (!Road::takesFence(ahead[0].cell()) || !isBlankPos(ahead[0])) continue;
      best = ahead[0];
      lead = chess.step;
    }
  }
  return best;
}

std::vector<int> Position::standings(const std::vector<int>& winners) const {
  return rankSeats(*this, winners);
}

std::vector<Chess> Position::playable(int value) const {
  std::vector<Chess> pieces;
  std::ranges::copy_if(mover().chess, std::back_inserter(pieces), [&](const Chess& chess) {
    // A piece that has not moved is let out by a six alone; the rules are asked about the others.
    return chess.isNotMoved() ? value == kSix : mover().canChessMoveStep(chess.chess_id, value);
  });
  return pieces;
}

}  // namespace kelsa::ludo::play
