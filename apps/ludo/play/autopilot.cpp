/*
 * Picks the next click for the seat in turn from the phase of the table. Position judges what is
 * worth doing, and this code turns the answer into a point: a die, value or prop button from the
 * layout, or a cell on the board. It makes no move itself; the caller performs the click.
 */
#include "apps/ludo/play/autopilot.h"

#include "apps/ludo/play/layout.h"
#include "ludo/view/confirm_box.h"
#include "ludo/view/seat_layout.h"
#include "ludo/view/sub_board.h"

namespace kelsa::ludo::play {
namespace {

// The cell is given relative to its owner's seat, so that seat's angle turns it into a point on
// the whole board.
Vec2 pointOf(Pos pos, int chess_id = 0) {
  return SubBoard::designPoint(kSeatLayouts[indexOf(pos.player_id)].angle, pos.player_id, pos.cell(),
                               convertIdToPos(chess_id));
}

// A prop is used if the seat holds one and the position has a use for it, the fence before the
// chosen value. With both props held but no cell wanted for a fence, the click goes to the dice
// prop if a value is wanted, and otherwise to the die.
Vec2 beforeRolling(const Table& table, const Position& position) {
  const Seat& seat = table.inTurn();
  if (seat.who == Who::Remote) return layout::die(table.turn);  // The referee spends its props.
  if (seat.held(PROP_TYPE_SET_OBSTACLE) > 0 && position.wantedFence()) {
    return layout::propButton(table.turn, PROP_TYPE_SET_OBSTACLE);
  }
  if (seat.held(PROP_TYPE_SET_DICE) > 0 && position.wantedValue()) {
    return layout::propButton(table.turn, PROP_TYPE_SET_DICE);
  }
  return layout::die(table.turn);
}

Vec2 placingFence(const Table& table, const Position& position) {
  const std::optional<Pos> cell = position.wantedFence();
  // The position is asked again at each click, so the wish for a fence may be gone by now; then
  // the prop's own button is clicked.
  if (!cell) return layout::propButton(table.turn, PROP_TYPE_SET_OBSTACLE);
  if (table.phase == Phase::PlacingFence) return pointOf(*cell);
  const bool from_far_side = !table.isServed() && convertIdToPos(table.turn).row == 1;
  return ConfirmBox::buttonPoint(AlertButton::Sure, pointOf(*cell), from_far_side, 1);
}

}  // namespace

std::optional<Vec2> nextClick(const Table& table, Position& position) {
  switch (table.phase) {
    case Phase::ToRoll:
      return beforeRolling(table, position);
    case Phase::ChoosingValue:
      // This phase needs some value, so six stands in when the position wants none.
      return layout::value(table.turn, position.wantedValue().value_or(kSix));
    case Phase::PlacingFence:
    case Phase::ConfirmingFence:
      return placingFence(table, position);
    case Phase::Choosing:
      return bestPiecePoint(table, position);
    default:
      return std::nullopt;
  }
}

Vec2 bestPiecePoint(const Table& table, Position& position) {
  const Chess piece = position.bestPiece(table.die);
  return pointOf(piece.getBoardPos(), piece.chess_id);
}

}  // namespace kelsa::ludo::play
