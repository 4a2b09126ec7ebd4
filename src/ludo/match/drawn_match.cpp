/*
 * Carries out the steps shared by the kinds of match, changing the board model and starting the
 * matching animation in the same call, so that the two stay in step. It also keeps the places of
 * the winners and the props lying on the board, and tells the host when a prop is picked up.
 */
#include "ludo/match/drawn_match.h"

#include "framework/context.h"
#include "ludo/match/stacks.h"
#include "ludo/view/ludo_game.h"

namespace kelsa::ludo {

DrawnMatch::DrawnMatch(LudoGame& game, vstype mode)
    : MatchController(game.context.log),
      drawer_(game, mode),
      msgsender_({log, game.context.core.platform, game.context.host.game_app.logic}) {}

void DrawnMatch::onChessHitAnimateFinish(int player_id, int chess_id, const Walk& movePath) {
  drawer_.moveChessBack(player_id, chess_id, movePath);
}

int DrawnMatch::walk(Player& player, int chess_id, int steps) {
  // Read before the walk, which changes the chessman's position; afterwards the cell to restack
  // could no longer be found.
  const Pos from = player.getBoardPos(chess_id);
  const int walked = drawer_.doMoveChess(player, chess_id, steps);
  layOutStack(from, getPlayers(), drawer_, true);
  return walked;
}

std::optional<Chess> DrawnMatch::findVictim(const Chess& chess) const {
  const auto victims = ruler.getShouldMoveBackChess(chess.player_id, chess.getBoardPos(), getPlayers());
  return victims.empty() ? std::nullopt : std::optional(victims.front());
}

void DrawnMatch::knockDown(const Chess& victim) {
  // Chosen while the victim is still on the cell, since the next line may change the very chessman
  // that `victim` refers to. On board 2 a cell with x 1 gives left and one with x 2 gives right.
  const bool right = knockDownSide(victim.getBoardPos());
  Walk way_home = findPlayer(victim.player_id)->moveChessBack(victim.chess_id);
  drawer_.hitChess(victim.player_id, victim.chess_id, std::move(way_home), right);
}

void DrawnMatch::awardRank(int seat) {
  // The first winner gets 1, the next 2. A repeated call keeps the place and only shows it again.
  if (!playerRanking_.contains(seat)) playerRanking_[seat] = ++finishGameNumber_;
  drawer_.setBaseState(seat, playerRanking_[seat]);
}

void DrawnMatch::setBarrier(Player& player, bool closed, std::optional<gametype> game_type) {
  player.setHasBarrier(closed);
  player.setGameType(game_type.value_or(GAME_CLASSIC_V2));
  drawer_.noticeBarrierStateChanged(player.player_id, closed);
}

void DrawnMatch::checkOverlapUnselect(bool playSound) {
  layOutStacks(getPlayers(), drawer_, playSound);
}

void DrawnMatch::logChoice(int player_id, int chess_id, bool userclick) const {
  // The "json:" marker is the one the replay reader looks for, so a logged choice is read back as
  // a message.
  log.debug_log(R"(json:[{"operation":99,"playerid":%d,"chessid":%d,"userclick":%s}])", player_id, chess_id,
                userclick);
}

void DrawnMatch::layProp(proptype type, Pos pos) {
  props_Infos.addProp(pos, type);
  drawer_.showProps(type, std::nullopt, pos);
}

std::optional<proptype> DrawnMatch::pickUpProp(Pos pos) {
  const std::optional<proptype> type = props_Infos.getProp(pos);
  if (!type) return std::nullopt;
  drawer_.clearProps(*type, pos);
  log.debug_log("checkPropGet delProp pos.player_id:%d pos.x:%d pos.y:%d", pos.player_id, pos.x, pos.y);
  // The prop is deleted only after its type has been copied and its picture cleared, so a second
  // call for the cell finds none.
  props_Infos.delProp(pos);
  msgsender_.sendPlayerGetPropMessage(current_gamer_id.value_or(0), *type, drawer_.getScreenPos(pos));
  return type;
}

ChessTable::mapped_type DrawnMatch::placements(const Player& player, const std::string& skin) {
  ChessTable::mapped_type entry;
  // The board of the cell is c_player_id, which differs from the owner's player_id once the
  // chessman has left its own quarter.
  for (const Chess& chess : player.chess) entry[chess.chess_id] = {chess.c_player_id, chess.x, chess.y, skin};
  return entry;
}

}  // namespace kelsa::ludo
