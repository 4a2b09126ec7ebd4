#pragma once

#include "ludo/protocol/logic_constants.h"
#include "ludo/protocol/pos.h"

namespace kelsa::ludo {

/// What LudoGame reports, from inside its `Update` and `OnTouch`. A report may start new animations.
class GameCallback {
 public:
  virtual ~GameCallback() = default;

  /// One straight move has arrived.
  virtual void onChessAnimateFinish(int player_id, int chess_id) = 0;
  virtual void onChessHitAnimateFinish(int player_id, int chess_id, const Walk& movePath) = 0;
  virtual void onChessCryAnimateFinish(int player_id, int chess_id) = 0;
  /// The stop at a fence is over, and with it the chessman's whole walk.
  virtual void onMoveChessAnimateFinish(int player_id, int chess_id) = 0;

  virtual void onChessClick(int player_id, int chess_id) = 0;
  virtual void onPropsClick(proptype type, Pos pos) = 0;
  virtual void onPathClick(Pos pos) = 0;
  /// `rst` is 1 for sure and 0 for cancel.
  virtual void onPropsConfirmClick(proptype type, Pos pos, int rst) = 0;
  virtual void onDiceSelected(int dice_num) = 0;

  /// From `reset`: the running animations are given up, and this is the last report.
  virtual void onReset() = 0;
};

}  // namespace kelsa::ludo
