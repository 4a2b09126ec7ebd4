// An online match: props, and the fences of the user and of the other seats.

#include "ludo/match/online_controller.h"

namespace kelsa::ludo {

void OnlineController::handleOpeartionUseProp(const incoming::UseTool& use) {
  // A message for the user without a cell opens the choice of one. With a cell, or for another
  // seat, the base class handles it.
  if (use.cell || use.playerId != kLocalSeat) return ServerMatch::handleOpeartionUseProp(use);
  fence_choice_.begin();
  // The queue is held while the user chooses; a confirmed cell, a cancel or a time-out releases
  // it.
  waitAnimate_finish_ = true;
}

void OnlineController::onSelectPath(int board_id, int x, int y) {
  // The host hears of a pick only if the fence choice accepts it.
  if (fence_choice_.pick({board_id, x, y}, false)) {
    msgsender_.sendPlayPlaceToolMsg(current_gamer_id.value_or(0), PROP_TYPE_SET_OBSTACLE);
  }
}

void OnlineController::onPropsConfirm(int board_id, int x, int y, int rst) {
  const Pos cell(board_id, x, y);
  const Player* user = findPlayer(kLocalSeat);
  // An answer that yields no fence returns before the flag is cleared, so the queue stays held and
  // the user can choose again.
  if (user == nullptr || !fence_choice_.answer(cell, rst)) return;
  addPlayerProp(kLocalSeat, PROP_TYPE_SET_OBSTACLE, cell);
  msgsender_.sendUsePropMsg(kLocalSeat, user->ori_player_id, PROP_TYPE_SET_OBSTACLE, cell);
  waitAnimate_finish_ = false;
}

void OnlineController::addProp(proptype propId, Pos pos) {
  log.debug_log("OnlineController:addProp propId:%d pos.player_id:%d pos.x:%d pos.y:%d", propId,
                pos.player_id, pos.x, pos.y);
  layProp(propId, pos);
}

void OnlineController::handleOpeartionRemoveProp(const incoming::RemoveTool& remove) {
  // This changes the record of one seat, whereas handleOpeartionPickProp deletes from props_Infos.
  gamerProp[remove.playerId].delProp(remove.cell);
  log.debug_log("handleOpeartionRemoveProp be called,playerId:%d propType:%d boardId:%d x:%d y:%d",
                remove.playerId, remove.type, remove.cell.player_id, remove.cell.x, remove.cell.y);
  drawer_.clearProps(remove.type, remove.cell);
}

void OnlineController::handleOpeartionPickProp(const incoming::PickTool& pick) {
  // The user's marker goes at the end of the walk, which has to find the prop still there.
  if (pick.playerId == kLocalSeat) drawer_.finishAnimations();
  sendPlayerGetPropMessage(pick);
  // For the other seats the marker has to go here, because arrive picks up props only for the
  // user.
  if (pick.playerId != kLocalSeat) drawer_.clearProps(pick.type, pick.cell);
  props_Infos.delProp(pick.cell);
}

}  // namespace kelsa::ludo
