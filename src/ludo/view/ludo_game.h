#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "ludo/rules/chess.h"
#include "ludo/rules/utils.h"
#include "ludo/view/game_callback.h"
#include "ludo/view/ludo_defined.h"

namespace kelsa {
class BaseImageNode;
class Context;
namespace engine {
struct TouchInfo;
}
}  // namespace kelsa

namespace kelsa::ludo {

class AnimationChessman;
class BaseMarks;
class Board;
class PropMarkers;
class Stage;

/// The presentation's facade: it owns everything the game shows, turns cells into points, tests presses and
/// reports clicks and finished animations to the callback object. The context outlives it.
///
/// Apart from the lifecycle and the callback slots, every operation needs the built scene and throws
/// std::logic_error without it. An operation on a chessman that it does not hold does nothing.
class LudoGame {
 public:
  explicit LudoGame(Context& context);
  ~LudoGame();

  // Lifecycle.

  void Preload();
  /// Builds the scene at the present `ludodefined.globalscale` the first time; later, lays it out again when
  /// that scale has changed.
  void Initialize();
  [[nodiscard]] bool isBuilt() const { return scene_ != nullptr; }
  void Update(double dt);
  void OnTouch(const engine::TouchInfo& touchinfo);
  void Exit() {}
  /// Clears the board between matches, and forgets its chessmen, the callback object and every awaited
  /// animation.
  void reset();

  // The callback object is the first of these three slots that is not null.

  void setTouchCallback(GameCallback* touchCb) { callbacks_[0] = touchCb; }
  void setOnlineTouchCallback(GameCallback* onlineTouchCb) { callbacks_[1] = onlineTouchCb; }
  void setAudienceTouchCallback(GameCallback* audienceTouchCb) { callbacks_[2] = audienceTouchCb; }
  /// Clears the slots that hold it. A callback object calls this before it goes.
  void dropCallback(const GameCallback& callback);

  // Chessmen. `quarter` is the grid pair of the board that `cell` lies on.

  /// Replaces the chessmen of the listed seats, in their quarters' colours.
  void initChessInfo(const ChessTable& player_chess_info);
  void setChessShow(int player_id, int chess_id, bool isShow);
  /// In design pixels per second.
  void setChessSpeed(int player_id, int chess_id, float speed);
  void doMoveChess(int player_id, int chess_id, GridPos quarter, Cell cell);
  /// Slides there without the hop.
  void doMoveChessTranslation(int player_id, int chess_id, GridPos quarter, Cell cell);
  void hitChess(int player_id, int chess_id, Walk movePath, bool Reversal);
  void showChessCry(int player_id, int chess_id);
  void noticeSelectChess(int player_id, int chess_id);
  void noticeClearSelectChess(int player_id, int chess_id);
  void clearPlayerChess(int playerId);
  void clearChess();
  /// Places the chessman at once, as member `index` (from 1) of `total` on the cell.
  void setChessOverlap(int player_id, int chess_id, int total, int index, GridPos quarter, Cell cell);
  void setChessOverlapSelected(int player_id, int chess_id, int total, int index, GridPos quarter, Cell cell);
  /// Blinks the confirmed fence on `pos`. The end of the walk is reported exactly once: in the first `Update`
  /// in which that fence does not blink, be it finished, removed or never there.
  void startStopAni(Pos pos, int player_id, int chess_id);

  // Bases.

  void noticePlayerTurn(int player_id);
  void noticePlayerEndTurn();
  void noticeBarrierStateChanged(int player_id, bool has_barrier);
  void noticePlayerChessBeHit(int player_id, int chess_id);
  void chessReachDestnation(int playerId, int chessId);
  /// With `infinite` the flags are only loaded, and lie off screen.
  void setBaseColor(int player_id, playercolor color_id, bool infinite);
  /// Hides the seat's chessmen and shows its rank or leave mark. PLAYER_NONE hides the marks of all seats.
  void setBaseState(int player_id, playerstatus state, int rank);
  void showPlayerName(int playerId, std::optional<std::string_view> name, bool isFlip);
  /// JSON: the screen's height and each seat's strip for a name, in host screen coordinates.
  [[nodiscard]] std::string getNameArea() const;

  // Props and fences.

  void showProps(proptype type, Pos pos) { showPropsWithSubType(type, std::nullopt, pos); }
  void showPropsWithSubType(proptype type, std::optional<propsubtype> subtype, Pos pos);
  void hideProps(proptype type, Pos pos);
  void clearProps(proptype type, Pos pos);
  void clearAllProps();
  void showPropsConfirm(proptype type, GridPos quarter, Cell cell, bool Reversal);
  void hidePropsConfirm();
  [[nodiscard]] ScreenPos getPropsPosition(GridPos quarter, Cell cell) const;
  void highlightPath(Pos pos);
  void clearHighlightPath(Pos pos);
  void clearAllHighlight();

  // The host draws the die.

  void setDiceNum(int /*dice_num*/) {}
  void noticeDice(int /*player_id*/) {}
  void startDice() {}

  // What is on screen, in board space.

  /// The middle of a cell; at home, the base spot of that chessman.
  [[nodiscard]] Vec2 cellPosition(Pos pos, int chess_id = 0) const;
  /// Nothing for a chessman that is hidden or not held. In a stack it lies a little off its cell's middle.
  [[nodiscard]] std::optional<Vec2> chessPosition(int player_id, int chess_id) const;
  /// Null when it is not held. Valid until its seat is rebuilt.
  [[nodiscard]] const AnimationChessman* findChess(int player_id, int chess_id) const;
  /// Whether a chessman moves, lies knocked down, cries or waits at a fence, or the end of that is still to
  /// be reported. Decoration, such as rings, highlights and the arrival, does not count.
  [[nodiscard]] bool isAnimating() const;
  [[nodiscard]] const Board& board() const;
  [[nodiscard]] const PropMarkers& props() const;
  [[nodiscard]] const BaseMarks& marks() const;

  Context& context;
  LudoDefined ludodefined;
  double playspeed = 1;  ///< A factor on the time step of the board and the chessmen.
  int playerindex = kLocalSeat;

 private:
  struct Scene;

  struct ChessId {
    int player_id = 0;
    int chess_id = 0;
    friend bool operator==(const ChessId&, const ChessId&) = default;
  };

  struct FenceStop {
    ChessId chess;
    Pos fence;
  };

  /// The animations whose ends are still to be reported.
  struct Awaited {
    std::optional<ChessId> animate_chess;
    std::optional<ChessId> hit_chess;
    std::optional<ChessId> cry_chess;
    Walk moveBackPath;
    std::vector<FenceStop> bestop_chess;
  };

  [[nodiscard]] Stage stage() const;
  [[nodiscard]] Scene& scene() const;
  [[nodiscard]] Vec2 pointOf(GridPos quarter, Cell cell, int chess_id) const;
  [[nodiscard]] GameCallback* callback() const;
  [[nodiscard]] AnimationChessman* chessman(int player_id, int chess_id) const;
  /// The chessman, which becomes the one of `record` if it is held.
  AnimationChessman* await(std::optional<ChessId>& record, ChessId id) const;
  void hideChess(int player_id);
  void placeInStack(ChessId id, GridPos quarter, Cell cell, float scale, Vec2 entry);
  void updateChessmen(double seconds);
  void reportIdle(ChessId id);
  void reportFenceStops();
  bool pressConfirmBox(Vec2 point);
  bool pressChessmen(Vec2 point);
  bool pressProps(Vec2 point);
  bool pressCell(Vec2 point);
  bool pressTestDice(Vec2 point);
  void rescale(float ratio);
  /// Afresh, since they stand in screen pixels along the bottom edge.
  void placeTestDice();

  std::unique_ptr<BaseImageNode> background_;
  std::unique_ptr<Scene> scene_;
  float layout_scale_ = 0;  ///< The scale that the scene is laid out for.
  std::array<GameCallback*, 3> callbacks_{};
  Awaited awaited_;
};

}  // namespace kelsa::ludo
