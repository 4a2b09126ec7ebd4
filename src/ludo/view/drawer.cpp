/*
 * Joins a match's controller to the game facade in both directions. Calls from the controller
 * become facade calls, with a seat number turned into a grid pair where the facade wants one, and
 * with sounds added on the way. Presses come back through the callback functions and are handed to
 * the controller. updateController has to run before any of them can arrive, because it registers
 * the drawer and they use controller_ without a check.
 */
#include "ludo/view/drawer.h"

#include "framework/context.h"
#include "ludo/rules/match_controller.h"
#include "ludo/rules/road.h"
#include "ludo/view/ludo_game.h"

namespace kelsa::ludo {

Drawer::Drawer(LudoGame& game, vstype vs_type)
    : game_(game),
      vs_type_(vs_type),
      appinvoker_(game.context.log, game.context.core.platform, game.context.host.game_app.logic) {}

Drawer::~Drawer() {
  // The facade outlives the drawer and would otherwise keep a pointer to a destroyed object.
  game_.dropCallback(*this);
}

void Drawer::updateController(MatchController& controller) {
  // Set before the registration below, so that a report finds its controller from the first
  // moment.
  controller_ = &controller;
  if (vs_type_ == GAME_VS_ONLINE) {
    game_.setOnlineTouchCallback(this);
  } else if (vs_type_ == GAME_VS_AUDIENCE) {
    game_.setAudienceTouchCallback(this);
  } else {
    game_.setTouchCallback(this);
  }
}

void Drawer::refreshChessPos(const ChessTable& player_chess_info) {
  game_.initChessInfo(player_chess_info);
}

std::vector<int> Drawer::noticeSelectChess(const Player& player, int dice_num) {
  std::vector<int> selectable;
  for (const Chess& chess : player.chess) {
    // A chessman that has not moved yet needs kSix to leave; the others are judged by the player's
    // own rules for this number of steps.
    if (chess.isNotMoved() ? dice_num == kSix : player.canChessMoveStep(chess.chess_id, dice_num)) {
      noticeSelectChessId(player.player_id, chess.chess_id);
      selectable.push_back(chess.chess_id);
    }
  }
  return selectable;
}

void Drawer::noticeClearSelectChess(const Player& player) {
  ClearPlayerChess(player.player_id);
}

void Drawer::noticeSelectChessId(int player_id, int chess_id) {
  game_.noticeSelectChess(player_id, chess_id);
}

void Drawer::noticeClearSelectChessId(int player_id, int chess_id) {
  game_.noticeClearSelectChess(player_id, chess_id);
}

void Drawer::ClearPlayerChess(int player_id) {
  // Goes through all ids, ringed or not, so nobody has to remember which ones noticeSelectChess
  // chose.
  for (int id = 1; id <= kChessCount; ++id) noticeClearSelectChessId(player_id, id);
}

void Drawer::setChessOverlap(int player_id, int chess_id, int total, int index, Pos chess_pos,
                             bool playSound) {
  soundStack(chess_pos, total, playSound);
  game_.setChessOverlap(player_id, chess_id, total, index, convertIdToPos(chess_pos.player_id),
                        chess_pos.cell());
}

void Drawer::setChessOverlapSelected(int player_id, int chess_id, int total, int index, Pos chess_pos,
                                     bool playSound) {
  soundStack(chess_pos, total, playSound);
  game_.setChessOverlapSelected(player_id, chess_id, total, index, convertIdToPos(chess_pos.player_id),
                                chess_pos.cell());
}

// Every member of a stack reports the same total, so the size last heard decides whether to sound.
// For a new pair the first report finds 0 < 2 and sounds, the second finds 2 < 2 and stays silent;
// a third chessman sounds again.
void Drawer::soundStack(Pos pos, int total, bool playSound) {
  if (total <= 1) {
    // Forgetting the cell makes a later stack there count as new.
    hit_pos_.erase(pos);
    return;
  }
  int& known = hit_pos_[pos];
  if (playSound && pos.cell() != kFinish && known < total) play(voice::VOICE_DOUBLE);
  // Stored even when nothing sounds, so a stack that shrinks from 3 to 2 can sound when it grows
  // again.
  known = total;
}

void Drawer::noticePlayerTurn(int player_id) {
  game_.noticePlayerTurn(player_id);
}

void Drawer::noticePlayerEndTurn() {
  game_.noticePlayerEndTurn();
}

void Drawer::noticeBarrierStateChanged(int player_id, bool has_barrier) {
  game_.noticeBarrierStateChanged(player_id, has_barrier);
}

void Drawer::setBaseState(int player_id, int ranking) {
  if (ranking == 0) {
    game_.setBaseState(player_id, PLAYER_NONE, 0);
  } else if (ranking <= 3) {
    game_.setBaseState(player_id, PLAYER_WIN, ranking);
  } else if (ranking == 4) {
    game_.setBaseState(player_id, PLAYER_LEAVE, 0);
  }
}

void Drawer::setBaseColor(playercolor colorId) {
  setPlayerColor(kLocalSeat, colorId);
  // Each colour is derived from that of the seat before, so the seats must be visited in turn
  // order. The loop ends on coming back to the local seat, which already has its colour.
  for (int seat = nextPlayer(kLocalSeat); seat != kLocalSeat; seat = nextPlayer(seat)) {
    colorId = nextColor(colorId, game_.context.log);
    setPlayerColor(seat, colorId);
  }
}

void Drawer::setPlayerColor(int playerId, playercolor colorId) {
  game_.setBaseColor(playerId, colorId, false);
}

void Drawer::showPlayerName(int playerId, std::optional<std::string_view> name, bool isFlip) {
  game_.showPlayerName(playerId, name, isFlip);
}

void Drawer::showProps(proptype type, std::optional<propsubtype> subtype, Pos pos) {
  if (type == PROP_TYPE_SET_OBSTACLE && !subtype) subtype = PROP_SUB_SYSTEM;
  game_.showPropsWithSubType(type, subtype, pos);
}

void Drawer::hideProps(proptype type, Pos pos) {
  game_.hideProps(type, pos);
}

void Drawer::clearProps(proptype type, Pos pos) {
  game_.clearProps(type, pos);
}

void Drawer::clearAllProps() {
  game_.clearAllProps();
}

void Drawer::highlightPath() {
  // Before updateController there is no match to ask which cells are blank.
  if (!controller_) return;
  for (int board = 1; board <= kSeatCount; ++board) {
    for (int x = 1; x <= kRows; ++x) {
      for (int y = 1; y <= kColumns; ++y) {
        const Pos pos(board, x, y);
        // The first test is about the kind of cell, the second about what stands there now.
        // Highlights already shown are not cleared here.
        if (Road::takesFence(pos.cell()) && controller_->isBlankPos(pos)) game_.highlightPath(pos);
      }
    }
  }
}

void Drawer::clearAllHighlight() {
  game_.clearAllHighlight();
}

void Drawer::showPropsConfirm(proptype type, Pos pos, bool Reversal) {
  // The explicit subtype keeps showProps from turning an unconfirmed fence into a system fence.
  showProps(type, PROP_SUB_EDIT, pos);
  game_.showPropsConfirm(type, convertIdToPos(pos.player_id), pos.cell(), Reversal);
  if (type == PROP_TYPE_SET_OBSTACLE) play(voice::VOICE_SET_OBSTACLE);
}

void Drawer::hidePropsConfirm() {
  game_.hidePropsConfirm();
}

ScreenPos Drawer::getScreenPos(Pos pos) const {
  return game_.getPropsPosition(convertIdToPos(pos.player_id), pos.cell());
}

void Drawer::onChessClick(int player_id, int chess_id) {
  controller_->onChessClick(player_id, chess_id, true);
}

void Drawer::onPropsClick(proptype type, Pos pos) {
  game_.context.log.debug_log("onPropsClick %d board:%d x:%d y:%d", type, pos.player_id, pos.x, pos.y);
}

void Drawer::onPathClick(Pos pos) {
  controller_->onSelectPath(pos.player_id, pos.x, pos.y);
}

void Drawer::onPropsConfirmClick(proptype type, Pos pos, int rst) {
  // Only Cancel (0) and Sure (1) are answers. A press elsewhere (-1) or with the box hidden (-2)
  // ends here, without a report or a sound.
  if (rst != 0 && rst != 1) return;
  // The sound below still uses this drawer, so the controller must not destroy it while handling
  // the answer.
  controller_->onPropsConfirm(pos.player_id, pos.x, pos.y, rst);
  if (type == PROP_TYPE_SET_OBSTACLE)
    play(rst == 1 ? voice::VOICE_OBSTACLE_DETERMINE : voice::VOICE_OBSTACLE_CANCEL);
}

void Drawer::onDiceSelected(int dice_num) {
  controller_->onDiceSelected(dice_num);
}

}  // namespace kelsa::ludo
