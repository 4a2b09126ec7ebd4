/*
 * Plays a server's match on a spectator's board. OnData decodes a message into operations and
 * passes them one by one to innerOpeartion; the handlers then change seats, chessmen and props and
 * bring the drawing into line. The flag waitAnimate_finish_ ties this to the animations: moveChess
 * sets it, and the end of an animation or a fresh snapshot clears it. The server stays the
 * referee, so a walk that ends on another chessman captures nothing by itself; that waits for a
 * separate move-back operation.
 */
#include "ludo/match/audience_controller.h"

namespace kelsa::ludo {
namespace {

constexpr std::size_t kAudienceQueueLimit = 5;

}  // namespace

AudienceController::AudienceController(LudoGame& game)
    : ServerMatch(game, GAME_VS_AUDIENCE, kAudienceQueueLimit) {}

void AudienceController::OnData(std::string_view text) {
  log.debug_log("%s AudienceController OnData json:%s", JSON_TAG, text);
  auto operations = readOperations(text, GAME_VS_AUDIENCE, log);
  if (!operations) return log.debug_log("AudienceController OnData json can't decode ");
  // The operations go on in message order, and each is moved from, so the list must not be read
  // after this loop.
  for (Operation& operation : *operations) innerOpeartion(std::move(operation));
}

void AudienceController::handleOpeartion(const Operation& operation) {
  log.debug_log("AudienceController:handleOpeartion opeartionId:%d", operation.operation);
  ServerMatch::handleOpeartion(operation);
}

void AudienceController::handleOpeartionRollDice(const incoming::NotifyRollDice& roll) {
  giveTurnTo(roll.playerId);
  msgsender_.sendTurnPlayerMessage(roll.playerId, roll.oriPlayerId, roll.diceNum, roll.ext);
}

void AudienceController::handleOpeartionGetDiceNum(const incoming::ShowDice& dice) {
  // The turn changes even if the seat turns out to be unknown; only the dice value and its message
  // depend on the gamer. Unlike a roll notice, this operation brings no original player id, so it
  // is taken from the gamer.
  giveTurnTo(dice.playerId);
  BaseGamer* gamer = findGamer(dice.playerId);
  if (gamer == nullptr) return;
  gamer->setDiceNum(dice.diceNum);
  msgsender_.sendShowDiceMessage(dice.playerId, gamer->player.ori_player_id, dice.diceNum, dice.ext);
}

void AudienceController::handleOpeartionChessMove(const incoming::MoveChess& move) {
  // Announced before the checks, so a move that is then refused has still been announced.
  announceMove(move);
  Player* player = findPlayer(move.playerId);
  if (player != nullptr && checkMove(*player, move)) moveChess(*player, move.chessId, move.step);
}

bool AudienceController::moveChess(Player& player, int chessId, int step) {
  if (!Ruler::canMoveChess(&player, chessId, step)) return false;
  // Set only once the move is known to be possible. A refused move starts no walk, so no animation
  // end would come to clear the flag.
  waitAnimate_finish_ = true;
  walk(player, chessId, step);
  return true;
}

void AudienceController::handleOpeartionChessMoveBack(const incoming::BackToOriginal& back) {
  const Player* player = findPlayer(back.playerId);
  if (player == nullptr) return;
  if (capture(*player->findChess(back.chessId)) && back.attackid) {
    msgsender_.sendMoveBackMessage(*back.attackid, back.playerId);
  }
  // Runs whether or not the capture succeeded or an attacker was named, since the chessmen left on
  // the cell may need a new layout.
  checkOverlapUnselect();
}

void AudienceController::handleOpeartionRemoveProp(const incoming::RemoveTool& remove) {
  if (gamerProp.contains(remove.playerId)) drawer_.clearProps(remove.type, remove.cell);
  gamerProp[remove.playerId].delProp(remove.cell);
}

void AudienceController::handleOpeartionPickProp(const incoming::PickTool& pick) {
  sendPlayerGetPropMessage(pick);
  // Cleared by type and cell instead of through the model, because props that addProp has shown
  // since the last snapshot are not in props_Infos.
  drawer_.clearProps(pick.type, pick.cell);
  props_Infos.delProp(pick.cell);
}

void AudienceController::refreshUI(const ServerSnapshot& snapshot) {
  refreshSeats(snapshot.playerInfos);
  refreshProps(snapshot);
  checkOverlapUnselect();
  // The snapshot has replaced the positions that a running walk was heading for, so there is
  // nothing left to wait for.
  waitAnimate_finish_ = false;
}

void AudienceController::onSelectChessAnimateFinish() {
  checkOverlapUnselect();
  waitAnimate_finish_ = false;
}

void AudienceController::onMoveChessAnimateFinish(int player_id, int chess_id) {
  Player* player = findPlayer(player_id);
  if (const Chess* chess = player != nullptr ? player->findChess(chess_id) : nullptr) {
    // A chessman that stands at its start again was knocked down, not moved forward. It cannot
    // finish or find a victim, and this path returns with the flag still set while the cry is
    // shown.
    if (chess->isNotMoved()) return drawer_.showChessCry(player_id, chess_id);
    checkFinish(*player, chess_id);
    // A victim stays as it stands until the server knocks it down.
    if (!findVictim(*chess)) checkOverlapUnselect();
  }
  // Also reached for an unknown seat or chessman, so that a stray animation end cannot leave the
  // flag set.
  waitAnimate_finish_ = false;
}

}  // namespace kelsa::ludo
