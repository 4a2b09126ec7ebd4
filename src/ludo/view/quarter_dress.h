#pragma once

#include <memory>

#include "ludo/view/stage.h"

namespace kelsa::ludo {

class SubBoard;
struct SeatLayout;

/// What a quarter wears once it has a colour: base flag, home-path flag, turn highlight, arrival animation
/// and barrier.
class QuarterDress {
 public:
  /// With `infinite` the two flags lie off screen.
  QuarterDress(Stage stage, const SubBoard& quarter, const SeatLayout& layout, playercolor color,
               bool infinite);
  ~QuarterDress();

  [[nodiscard]] playercolor color() const { return color_; }

  void showBase(bool show);
  void showHighlight(bool show);
  void startTurn();
  /// Marks the corner of the base where that chessman's spot lies.
  void markCorner(int chess_id);
  void playArrival();
  /// Removing a barrier that is shown plays its opening.
  void setBarrier(bool has_barrier);

  /// The highlight only moves while the quarter is the `current` one.
  void update(double seconds, bool current);
  void rescale(float ratio);

 private:
  const SeatLayout& layout_;
  playercolor color_;
  std::unique_ptr<BaseImageNode> base_;
  std::unique_ptr<BaseSpineNode> highlight_;
  std::unique_ptr<BaseImageNode> path_;
  std::unique_ptr<BaseSpineNode> arrival_;
  std::unique_ptr<BaseImageNode> barrier_;
  std::unique_ptr<BaseSpineNode> barrier_opening_;
  bool holds_corner_mark_ = false;
  bool has_barrier_ = false;
};

}  // namespace kelsa::ludo
