#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "ludo/rules/utils.h"
#include "ludo/view/confirm_box.h"
#include "ludo/view/stage.h"

namespace kelsa::ludo {

class QuarterDress;
class SubBoard;

/// The play area with its four quarters and the confirm box. A quarter is named by its seat or by its grid
/// pair; an operation on the coloured nodes of a quarter that has no colour yet does nothing.
class Board {
 public:
  /// Builds everything that does not depend on the colours, at the stage's present scale.
  Board(Stage stage, int playerindex);
  ~Board();

  /// Builds the quarter's coloured nodes afresh; with `infinite`, its flags lie off screen.
  void SetBaseColor(GridPos quarter, playercolor color, bool infinite);
  [[nodiscard]] std::optional<playercolor> GetBaseColor(GridPos quarter) const;
  /// The base flag together with the turn highlight.
  void SetShow(GridPos quarter, bool isShow);
  void ShowBase(GridPos quarter);

  // One quarter at a time is current: its highlight moves, and `Deactive` hides it.
  void Active(GridPos quarter);
  void ActivePart(int player_id, int chessId);
  void Deactive();

  void ReachDestnation(GridPos quarter);
  void noticeBarrierStateChanged(int player_id, bool has_barrier);

  [[nodiscard]] Vec2 GetPathPoint(GridPos quarter, Cell cell) const;
  [[nodiscard]] Vec2 GetBasePoint(GridPos quarter, GridPos spot) const;
  [[nodiscard]] Vec2 GetFinalPoint(GridPos quarter) const;
  [[nodiscard]] Vec2 baseCentre(int player_id) const;
  /// (0, 0) when either is absent; the board plays no other part.
  [[nodiscard]] ScreenPos GetPointAtScreen(std::optional<int> board_id, std::optional<Vec2> pos) const;
  [[nodiscard]] std::optional<Pos> GetClickedCell(Vec2 pt) const;
  [[nodiscard]] std::string GetNameArea() const;

  void highlightPath(Pos pos);
  void clearHighlightPath(Pos pos);
  void clearAllHighlight();
  [[nodiscard]] int highlightCount() const;

  void showAlertById(Pos pos, bool flip);
  void hideAlert() { confirm_box_.hide(); }
  [[nodiscard]] AlertClick GetClickedAlert(Vec2 pt) const { return confirm_box_.test(pt); }

  void Update(double def);
  /// Lays everything out for `ratio` times the scale it has.
  void rescale(float ratio);

  const int playerindex;  ///< The seat that starts by default.

 private:
  Stage stage_;
  std::unique_ptr<BaseImageNode> play_area_;
  std::array<std::unique_ptr<SubBoard>, kSeatCount> subboards_;
  std::array<std::unique_ptr<QuarterDress>, kSeatCount> dresses_;
  std::optional<std::size_t> current_;
  ConfirmBox confirm_box_;
};

}  // namespace kelsa::ludo
