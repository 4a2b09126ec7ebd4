// A server's match: the seats of a snapshot. The first builds them; later ones change only what differs.

#include "ludo/match/server_match.h"

namespace kelsa::ludo {
namespace {

bool hasChessmen(const ServerSeat& seat) {
  if (seat.status == PLAYER_LEAVE) return false;
  return !seat.chesses.empty() || (seat.oriPlayerId != kEmptySeat && seat.status != PLAYER_NONE);
}

}  // namespace

bool ServerMatch::refreshSeats(const std::vector<ServerSeat>& seats) {
  const bool first = isGamerEmpty();
  bool redraw = first;
  ChessTable chessmen;
  for (const ServerSeat& seat : seats) {
    if (!gamers.contains(seat.playerId)) addGamer(seat.playerId).player.ori_player_id = seat.oriPlayerId;
    BaseGamer& gamer = *findGamer(seat.playerId);
    if (gamer.player.isleave()) continue;
    if (seat.playerId == kLocalSeat) refreshColor(seat, first);
    redraw |= placeChessmen(gamer.player, seat);
    handlePlayerStatus(gamer, seat);

    const bool drawn = drawn_seats_.contains(seat.playerId);
    auto& entry = chessmen[seat.playerId];
    if (drawn || hasChessmen(seat)) entry = placements(gamer.player, seat.chessSkin);
    // A player who joins late differs in nothing from a new model, yet has to appear.
    redraw |= !drawn && hasChessmen(seat) && seat.oriPlayerId != kEmptySeat;
  }
  if (!redraw) return false;
  drawer_.refreshChessPos(chessmen);
  for (const auto& [seat, entry] : chessmen) {
    if (!entry.empty()) drawn_seats_.insert(seat);
  }
  return true;
}

void ServerMatch::refreshColor(const ServerSeat& seat, bool first) {
  if (!first && seat.playerColor == mycoloreId_) return;
  log.debug_log("[--COLOR--] old color:%d new color:%d", mycoloreId_, seat.playerColor);
  mycoloreId_ = seat.playerColor;
  drawer_.setBaseColor(seat.shownColor());
  // New colours come without the barriers of the seats that were listed before this one.
  for (const auto& [id, gamer] : gamers) {
    if (gamer->player.hasBarrier()) drawer_.noticeBarrierStateChanged(id, true);
  }
}

bool ServerMatch::placeChessmen(Player& player, const ServerSeat& seat) const {
  bool moved = false;
  for (const auto& [id, pos] : seat.chesses) {
    const Pos held = player.getBoardPos(id);
    if (held == pos) continue;
    log.debug_log(
        "refreshUI be called and server boardid is %d x is %d y is %d "
        "chessInfo.boardId is %d chessInfo.x is %d chessInfo.y%d",
        held.player_id, held.x, held.y, pos.player_id, pos.x, pos.y);
    player.findChess(id)->updatePos(pos, 0);
    moved = true;
  }
  return moved;
}

void ServerMatch::handlePlayerStatus(BaseGamer& gamer, const ServerSeat& seat) {
  if (seat.status == PLAYER_IN_TURN) giveTurnTo(seat.playerId);
  if (seat.currentOp) echoCurrentOp(gamer.player, *seat.currentOp);
  if (seat.rank) showRank(seat, *seat.rank);
  if (seat.status == PLAYER_LEAVE) leave(gamer.player);
}

void ServerMatch::echoCurrentOp(const Player& player, const ServerSeat::CurrentOp& current) const {
  using enum ServerSeat::CurrentOp::ShowDice;
  if (current.showdice == ToRoll) {
    msgsender_.sendTurnPlayerMessage(player.player_id, player.ori_player_id, current.dicenum, current.ext);
  } else if (current.showdice == Holding) {
    msgsender_.sendShowDiceMessage(player.player_id, player.ori_player_id, current.dicenum, current.ext);
  }
}

void ServerMatch::showRank(const ServerSeat& seat, int rank) {
  log.debug_log("rank is %d", rank);
  drawer_.setBaseState(seat.playerId, rank);
  // A win that the match did not see counts too, or the next winner would be given the same place.
  if (seat.status != PLAYER_LOSE && rank > 0) {
    if (playerRanking_.insert_or_assign(seat.playerId, rank).second) ++finishGameNumber_;
  }
}

}  // namespace kelsa::ludo
