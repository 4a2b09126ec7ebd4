#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "ludo/protocol/ludo_app_invoker.h"
#include "ludo/rules/chess.h"
#include "ludo/view/game_callback.h"

namespace kelsa::ludo {

class LudoGame;
class MatchController;
class Player;

/// A match's only path to the screen and to its sounds. It plays walks cell by cell and hands the facade's
/// reports to its controller. The facade outlives it.
class Drawer final : private GameCallback {
 public:
  Drawer(LudoGame& game, vstype vs_type);
  ~Drawer() override;
  Drawer(const Drawer&) = delete;
  Drawer& operator=(const Drawer&) = delete;

  /// Serves `controller`, which owns the drawer, and becomes the facade's callback object.
  void updateController(MatchController& controller);

  // Chessmen at rest.

  void refreshChessPos(const ChessTable& player_chess_info);
  /// Rings the chessmen that may move with this roll, and returns their ids in order.
  std::vector<int> noticeSelectChess(const Player& player, int dice_num);
  void noticeClearSelectChess(const Player& player);
  void noticeSelectChessId(int player_id, int chess_id);
  void noticeClearSelectChessId(int player_id, int chess_id);
  void ClearPlayerChess(int player_id);
  /// Places a chessman at once, as member `index` (from 1) of `total` on the cell, which may also be home.
  /// With `playSound`, a stack that has grown sounds once.
  void setChessOverlap(int player_id, int chess_id, int total, int index, Pos chess_pos, bool playSound);
  void setChessOverlapSelected(int player_id, int chess_id, int total, int index, Pos chess_pos,
                               bool playSound);

  // Chessmen in motion. Only one walk runs at a time: the cells of a second one are not played.

  /// The take-off, which the caller has made in the model. Ends with `onSelectChessAnimateFinish`.
  void doSelectChess(const Player& player, int chess_id);
  /// Moves the chessman in the model at once, starts its walk and returns the number of cells. Ends with one
  /// `onMoveChessAnimateFinish`: inside this call when `step_num` is 0, after the blink when a fence cuts it.
  int doMoveChess(Player& player, int chess_id, int step_num);
  /// Ends with `onMoveChessAnimateFinish`.
  void moveChessBack(int player_id, int chess_id, const Walk& movePath);
  /// Ends with `onChessHitAnimateFinish`, which hands `movePath` back. `reversal` falls to the right.
  void hitChess(int playerId, int chessId, Walk movePath, bool reversal);
  /// Ends with `onChessCryAnimateFinish`.
  void showChessCry(int playerId, int chessId);
  void chessReachDestnation(int playerId, int chessId);
  /// A development aid: puts the chessman on cell (x, y) of the board in row px and column py, silently.
  void doMoveChessPos(Player& player, int chess_id, int px, int py, int x, int y);
  /// Whether the controller is still to hear the end of any of the above.
  [[nodiscard]] bool isAnimating() const;
  /// Plays all of them to their ends at once, and with them whatever the controller starts on hearing of it.
  /// Not for use inside a report of the facade.
  void finishAnimations();

  // Bases.

  void noticePlayerTurn(int player_id);
  void noticePlayerEndTurn();
  void noticeBarrierStateChanged(int player_id, bool has_barrier);
  /// 0 hides the marks of all seats, 1 to 3 is a rank mark and 4 the leave mark; each also hides the seat's
  /// chessmen. 5 and above does nothing.
  void setBaseState(int player_id, int ranking);
  /// Colours seat 3, and the others clockwise from it.
  void setBaseColor(playercolor colorId);
  void setPlayerColor(int playerId, playercolor colorId);
  void showPlayerName(int playerId, std::optional<std::string_view> name, bool isFlip);

  // Props and fences.

  /// A fence without a subtype is a system fence.
  void showProps(proptype type, std::optional<propsubtype> subtype, Pos pos);
  void hideProps(proptype type, Pos pos);
  void clearProps(proptype type, Pos pos);
  void clearAllProps();
  /// Highlights every cell where a fence may be placed.
  void highlightPath();
  void clearAllHighlight();
  /// Shows the unconfirmed prop with its confirm box, which `Reversal` turns towards the upper seats.
  void showPropsConfirm(proptype type, Pos pos, bool Reversal);
  void hidePropsConfirm();
  [[nodiscard]] ScreenPos getScreenPos(Pos pos) const;

  // The host draws the die and the end of the match.

  void noticeDice(int /*player_id*/) {}
  void startDice() {}
  void updateDiceNum(int /*dice_num*/) {}
  void noticeGameFinish() {}

 private:
  struct RunningWalk {
    int player_id;
    int chess_id;
    std::deque<Pos> cells;  ///< Still to visit.
  };

  void onChessAnimateFinish(int player_id, int chess_id) override;
  void onChessHitAnimateFinish(int player_id, int chess_id, const Walk& movePath) override;
  void onChessCryAnimateFinish(int player_id, int chess_id) override;
  void onMoveChessAnimateFinish(int player_id, int chess_id) override;
  void onChessClick(int player_id, int chess_id) override;
  void onPropsClick(proptype type, Pos pos) override;
  void onPathClick(Pos pos) override;
  void onPropsConfirmClick(proptype type, Pos pos, int rst) override;
  void onDiceSelected(int dice_num) override;
  void onReset() override;

  void startWalk(int player_id, int chess_id, const Walk& cells);
  void continueWalk();
  void stepForward(Pos pos);
  void stepBack(Pos pos);
  void endWalk();
  void stopAtFence(int player_id, int chess_id);
  void soundStack(Pos pos, int total, bool playSound);
  void play(std::string_view sound) const { appinvoker_.playSound(sound, kPlayOnce); }

  LudoGame& game_;
  vstype vs_type_;
  LudoAppInvoker appinvoker_;
  MatchController* controller_ = nullptr;
  std::optional<RunningWalk> walk_;
  bool playAnimation_ = true;   ///< The walk goes forward, not home.
  bool moveBeStop_ = false;     ///< A fence has cut the walk short.
  std::map<Pos, int> hit_pos_;  ///< The size last reported for each stack.
};

}  // namespace kelsa::ludo
