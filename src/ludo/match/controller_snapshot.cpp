// A local match: the snapshot that starts or resumes it, and the save that makes one.

#include <algorithm>

#include <fmt/core.h>

#include "ludo/match/controller.h"

namespace kelsa::ludo {
namespace {

int valueOrZero(const std::map<int, int>& by_seat, int seat) {
  const auto found = by_seat.find(seat);
  return found != by_seat.end() ? found->second : 0;
}

}  // namespace

void Controller::refreshUI(const LocalSnapshot& snapshot) {
  if (!gamers.empty() || state_ == RunState::state_running) clearMatch(snapshot);
  ChessTable chessmen;
  for (const LocalSeat& seat : snapshot.playerInfos) {
    restoreSeat(seat);
    chessmen[seat.playerId] = placements(*findPlayer(seat.playerId), seat.chessSkin);
  }
  // Only now, since colouring the bases takes their barriers away.
  if (gametype_ == GAME_QUICK) {
    for (const LocalSeat& seat : snapshot.playerInfos)
      setBarrier(*findPlayer(seat.playerId), seat.barrier, gametype_);
  }
  drawer_.refreshChessPos(chessmen);
  for (const PropInfo& prop : snapshot.props) restoreProp(prop);
  state_ = RunState::state_running;

  checkOverlapUnselect(false);
  if (BaseGamer* in_turn = findGamer(current_gamer_id)) resumeTurn(*in_turn);
}

void Controller::resumeTurn(BaseGamer& gamer) {
  const int seat = gamer.player.player_id;
  // Saved during the winning walk. Only the end of a move ranks a seat and ends the match.
  if (Ruler::isPlayerWin(&gamer.player) && !playerRanking_.contains(seat))
    return gamer.onMoveChessAnimateStop();
  if (gamer.state() != BaseGamer::state_dice_animate_finish) return;
  // A third six passes the turn at once, and nothing would take the rings off again.
  const int sixes = valueOrZero(ruler.player_six_times, seat) + 1;
  if (gamer.getDiceNum() != kSix || sixes < Ruler::kSixesToForfeit) checkOverlapSelect(gamer, false);
}

void Controller::clearMatch(const LocalSnapshot& next) {
  // With nobody seated, the ends of the old match's animations bring nothing about.
  gamers.clear();
  current_gamer_id.reset();
  drawer_.finishAnimations();

  last_gamer_id_.reset();
  ruler = Ruler(log);
  manNumber_ = 0;
  finishGameNumber_ = 0;
  playerRanking_.clear();
  playerChessSkinInfos_.clear();
  fence_choice_.cancel();
  drawer_.clearAllHighlight();
  drawer_.noticePlayerEndTurn();
  for (int seat = 1; seat <= kSeatCount; ++seat) {
    drawer_.setBaseState(seat, 0);
    drawer_.noticeBarrierStateChanged(seat, false);
    drawer_.refreshChessPos({{seat, {}}});
  }

  // The snapshot of a new magic match lists no props, and counts on those that lie there.
  if (gametype_ != GAME_MAGIC || std::ranges::count(next.props, 0, &PropInfo::owner) > 0)
    props_Infos.clearProps();
  gamerProp.clear();
  drawer_.clearAllProps();
  for (const auto& [type, pos] : props_Infos.props_Infos) drawer_.showProps(type, std::nullopt, pos);
}

void Controller::restoreSeat(const LocalSeat& seat) {
  Player& player = addGamer(seat.playerId, seat.playerType).player;
  player.ori_player_id = seat.oriPlayerId;
  if (seat.playerType != GAME_ROLE_COMPUTER) ++manNumber_;
  if (seat.playerId == kLocalSeat) {
    log.debug_log("[--COLOR--] init color:%d", seat.playerColor);
    drawer_.setBaseColor(seat.shownColor());
  }
  if (seat.status == PLAYER_IN_TURN) restoreTurn(seat);
  if (seat.ranking != 0) {
    ++finishGameNumber_;
    playerRanking_[seat.playerId] = seat.ranking;
    drawer_.setBaseState(seat.playerId, seat.ranking);
  }
  for (const auto& [id, pos] : seat.chesses) {
    Chess& chess = *player.findChess(id);
    chess.updatePos(pos, 0);
    chess.step = player.moveChessBackStep(id);
  }
  playerChessSkinInfos_[seat.playerId] = seat.chessSkin;
}

void Controller::restoreTurn(const LocalSeat& seat) {
  current_gamer_id = seat.playerId;
  if (seat.dicenum) {
    OnDatasetDiceNum(seat.playerId, *seat.dicenum, true);
  } else {
    findGamer(seat.playerId)->myTurn();
  }
  ruler.player_six_times[seat.playerId] = seat.sixNumber;
  if (seat.sixNumber > 0) ruler.player_last_dice[seat.playerId] = kSix;
  log.LOG(fmt::format("playerId:{} sixTimes:{}", seat.playerId, seat.sixNumber));
}

void Controller::restoreProp(const PropInfo& prop) {
  if (prop.owner == 0) return layProp(prop.type, prop.pos);
  // A winner's fence would never expire.
  if (Ruler::isPlayerWin(findPlayer(prop.owner))) return;
  addPlayerProp(prop.owner, prop.type, prop.pos);
  showFence(prop.pos);
}

LocalSeat Controller::saveSeat(const BaseGamer& gamer) const {
  const Player& player = gamer.player;
  LocalSeat seat;
  seat.playerId = player.player_id;
  seat.playerType = gamer.player_type;
  seat.ranking = valueOrZero(playerRanking_, seat.playerId);
  seat.barrier = player.hasBarrier();
  if (const auto skin = playerChessSkinInfos_.find(seat.playerId); skin != playerChessSkinInfos_.end()) {
    seat.chessSkin = skin->second;
  }
  for (const Chess& chess : player.chess) seat.chesses.push_back({chess.chess_id, chess.getBoardPos()});
  if (seat.playerId != current_gamer_id) return seat;

  seat.status = PLAYER_IN_TURN;
  seat.sixNumber = valueOrZero(ruler.player_six_times, seat.playerId);
  const bool recorded = gamer.state() == BaseGamer::state_wait_click_chess;
  if (recorded || gamer.state() == BaseGamer::state_dice_animate_finish) seat.dicenum = gamer.getDiceNum();
  // A restored value is recorded afresh, so a six that the ruler has counted is taken off.
  if (recorded && seat.dicenum == kSix) --seat.sixNumber;
  return seat;
}

void Controller::sendGameInfo() const {
  // A save without seats would resume as a match that nobody can play.
  if (gamers.empty()) return log.debug_log("no save before the first snapshot");
  LocalSnapshot game;
  for (const auto& [seat, gamer] : gamers) game.playerInfos.push_back(saveSeat(*gamer));
  for (const auto& [type, pos] : props_Infos.props_Infos) game.props.push_back({pos, type, 0});
  for (const auto& [owner, fences] : gamerProp) {
    for (const auto& [type, pos] : fences.props_Infos) game.props.push_back({pos, type, owner});
  }
  msgsender_.app_invoker.reportGameInfo(encodeSavedGame(game));
}

}  // namespace kelsa::ludo
