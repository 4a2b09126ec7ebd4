/*
 * Keeps the true position of a match and applies the rules to it one roll at a time. The order
 * matters: `takeRoll` stores the value and whether it is playable, `play` then moves a piece for
 * the seat in turn, and `endRoll` keeps or passes the turn. `mayChoose` and `suggestChoice` answer
 * from what `takeRoll` left. Props on the board, props in hand and fences are kept apart, in
 * `props_Infos`, `held_` and `gamerProp`.
 */
#include "apps/ludo/referee_board.h"

#include <algorithm>

#include "ludo/match/prop_placement.h"
#include "ludo/rules/env_setup.h"
#include "ludo/rules/road.h"

namespace kelsa::ludo {
namespace {

int progress(const Player& player) {
  int steps = 0;
  for (const Chess& chess : player.chess) steps += chess.step;
  return steps;
}

// `player` is a copy, so opening its barrier here leaves the match alone. The two walks differ
// only where the barrier matters to this very move.
bool wouldTurnIn(Player player, int chess_id, int steps) {
  const Walk barred = player.getInnerMoveChess(chess_id, steps);
  player.setHasBarrier(false);
  return player.getInnerMoveChess(chess_id, steps) != barred;
}

}  // namespace

std::vector<int> seatsOf(int players) {
  if (players <= 2) return {2, 3};
  return players == 3 ? std::vector{1, 2, 3} : std::vector{1, 2, 3, 4};
}

std::vector<int> rankSeats(const MatchController& match, const std::vector<int>& winners) {
  std::vector<int> seats = winners;
  for (const auto& [id, gamer] : match.gamers) {
    if (std::ranges::count(winners, id) == 0) seats.push_back(id);
  }
  // Winners keep the order in which they finished; only the rest are sorted, by steps walked.
  // Totals of 40, 90 and 65 come out as 90, 65, 40, and equal totals keep their order.
  std::ranges::stable_sort(seats.begin() + std::ssize(winners), seats.end(), std::greater(),
                           [&](int id) { return progress(*match.findPlayer(id)); });
  return seats;
}

RefereeBoard::RefereeBoard(Log& match_log, gametype game, int players, std::uint32_t seed)
    : MatchController(match_log), game_(game), random_(seed) {
  for (const int taken : seatsOf(players)) {
    Player& player = addGamer(taken, GAME_ROLE_COMPUTER).player;
    player.ori_player_id = 1000 + taken;
    player.setGameType(game);
    player.setHasBarrier(game == GAME_QUICK);
  }
  current_gamer_id = kLocalSeat;
  if (game != GAME_MAGIC) return;
  for (const proptype type : kStartProps) layProp(type, true);
}

int RefereeBoard::sixes() const {
  return ruler.player_six_times.contains(seat()) ? ruler.player_six_times.at(seat()) : 0;
}

int RefereeBoard::heldProps(int holder, proptype type) const {
  return held_.contains(holder) && held_.at(holder).contains(type) ? held_.at(holder).at(type) : 0;
}

std::vector<int> RefereeBoard::ranking() const {
  return rankSeats(*this, winners_);
}

bool RefereeBoard::isDecided() const {
  // A quick match ends with its first winner. Otherwise one seat may be left over: with four seats
  // the third winner decides it.
  return game_ == GAME_QUICK ? !winners_.empty() : winners_.size() + 1 >= gamers.size();
}

bool RefereeBoard::takeRoll(int value) {
  findGamer(seat())->setDiceNum(value);
  ruler.reportDiceNum(findPlayer(seat()), value);
  playable_ = ruler.checkDiceNum(findPlayer(seat()), value) == Ruler::err_valid;
  return playable_;
}

bool RefereeBoard::mayChoose(int chess_id) const {
  const Player& player = *findPlayer(seat());
  const Chess* chess = player.findChess(chess_id);
  if (!playable_ || chess == nullptr) return false;
  // A piece that has not set out needs a six; any other must be able to walk the whole value.
  return chess->isNotMoved() ? dice() == kSix : player.canChessMoveStep(chess_id, dice());
}

int RefereeBoard::suggestChoice() {
  if (!playable_) return 0;
  findGamer(seat())->onDiceNumValid(dice());
  return suggestion_;
}

RefereeBoard::Move RefereeBoard::play(int chess_id) {
  Player& player = *findPlayer(seat());
  // Filled in before anything moves, because moving changes both whether the piece has set out and
  // the walk ahead of it.
  Move move{.seat = seat(),
            .chess_id = chess_id,
            .dice = dice(),
            .take_off = player.findChess(chess_id)->isNotMoved(),
            .passed_barrier = wouldTurnIn(player, chess_id, dice())};
  if (move.take_off) {
    player.startToMoveChess(chess_id);
  } else {
    player.moveChess(chess_id, dice());
  }
  move.landing = player.getBoardPos(chess_id);
  land(player, move);
  if (Ruler::isPlayerWin(&player)) winners_.push_back(seat());
  return move;
}

void RefereeBoard::land(Player& player, Move& move) {
  if (move.landing.cell() == kFinish) ruler.addDice("chess finish");
  if (const auto victims = ruler.getShouldMoveBackChess(seat(), move.landing, getPlayers());
      !victims.empty()) {
    // However many pieces are found, only the first is reported and sent back.
    move.victim = victims.front();
    findPlayer(victims.front().player_id)->moveChessBack(victims.front().chess_id);
    // Read before the barrier is cleared, so only the capture that opens it is reported as doing
    // so.
    move.opened_barrier = player.hasBarrier();
    player.setHasBarrier(false);
    ruler.addDice("other chess be destroy");
  }
  if (const std::optional<proptype> type = props_Infos.getProp(move.landing)) {
    props_Infos.delProp(move.landing);
    move.picked = {*type, move.landing};
    // The same type is laid again, unless no cell is found for it; `laid` then stays empty.
    move.laid = layProp(*type, false);
    if (type == PROP_TYPE_ROLL) {
      ruler.addDice("get prop roll again");
    } else {
      ++held_[seat()][*type];
    }
  }
}

std::map<int, PropsInfos> RefereeBoard::endRoll() {
  Player* player = findPlayer(seat());
  const bool won = Ruler::isPlayerWin(player);
  std::map<int, PropsInfos> expired;
  // The same seat goes on, so its fences stay.
  if (playable_ && !won && ruler.canDiceAgain(player, dice())) return expired;
  if (won) expired.insert(gamerProp.extract(seat()));
  ruler.reportRoundFinish(player);
  current_gamer_id = EnvSetup::moveToNext(this, seat());
  // `seat()` is now the next one, so a fence stands until its owner's turn comes round again. For
  // a seat without fences `extract` yields an empty node, whose insertion does nothing.
  expired.insert(gamerProp.extract(seat()));
  return expired;
}

bool RefereeBoard::spendProp(proptype type) {
  if (heldProps(seat(), type) == 0) return false;
  --held_[seat()][type];
  return true;
}

bool RefereeBoard::placeFence(Pos cell) {
  const bool free = Road::takesFence(cell.cell()) && isBlankPos(cell);
  // The cell is tested first, so a refused one costs no prop.
  if (!free || !spendProp(PROP_TYPE_SET_OBSTACLE)) return false;
  gamerProp[seat()].addProp(cell, PROP_TYPE_SET_OBSTACLE);
  return true;
}

Pos RefereeBoard::randomCell() {
  // The braces fix the order of the three draws, so the same seed repeats the same cells.
  return {random_.between(1, kSeatCount), random_.between(1, kRows), random_.between(1, kColumns)};
}

std::optional<Prop> RefereeBoard::layProp(proptype type, bool isFirst) {
  const std::optional<Pos> pos = findPropCell(*this, random_, isFirst);
  if (!pos) return std::nullopt;
  props_Infos.addProp(*pos, type);
  return Prop{type, *pos};
}

}  // namespace kelsa::ludo
