/*
 * Dresses a quarter in six nodes that are made up front and afterwards only shown, hidden,
 * restarted or rescaled. The highlight skeleton serves both the looping turn animation and the
 * corner mark, and holds_corner_mark_ tells startTurn() whether it has to bring the turn animation
 * back. The arrival and the barrier's opening run once, driven by update(), and are hidden at
 * their end.
 */
#include "ludo/view/quarter_dress.h"

#include <initializer_list>
#include <utility>

#include "framework/sprites/base_image_node.h"
#include "framework/sprites/base_spine_node.h"
#include "ludo/view/seat_layout.h"
#include "ludo/view/sub_board.h"

namespace kelsa::ludo {
namespace {

constexpr std::string_view kTurnAnimation = "turn_player";

// Hiding the node at its end also keeps later frames from advancing it, since a hidden node is
// skipped.
void playOut(BaseSpineNode& node, double seconds) {
  if (node.isshow && advanceToEnd(node, seconds)) node.hide();
}

}  // namespace

// The quarter's points are already in board space, while the layout's offset is in design pixels
// and still needs the scale: seat 1's (-156, 0) becomes (-78, 0) at scale 0.5.
QuarterDress::QuarterDress(Stage stage, const SubBoard& quarter, const SeatLayout& layout, playercolor color,
                           bool infinite)
    : layout_(layout),
      color_(color),
      base_(stage.sprite(LudoDefined::subbase[color], L_HIGHLIGHT,
                         infinite ? kOffScreen : quarter.baseCentre())),
      highlight_(stage.skeleton(LudoDefined::highlight, L_BASE, quarter.baseCentre())),
      path_(stage.sprite(LudoDefined::subpath[color], L_PATH,
                         infinite ? kOffScreen : layout.pathoffset * stage.scale())),
      arrival_(stage.skeleton(LudoDefined::arrive_at, L_RING)),
      barrier_(stage.sprite(LudoDefined::barrier.pic, L_BARRIER, quarter.GetPathPosition(2, 2))),
      barrier_opening_(stage.skeleton(LudoDefined::barrier_ani, L_BARRIER, quarter.GetPathPosition(2, 2))) {
  base_->SetShow(true);
  highlight_->PushAnimation(kTurnAnimation, true, 0);
  path_->SetLocalRotation(layout.path_angle);
  path_->SetShow(true);
}

QuarterDress::~QuarterDress() = default;

void QuarterDress::showBase(bool show) {
  base_->SetShow(show);
}

void QuarterDress::showHighlight(bool show) {
  highlight_->SetShow(show);
}

void QuarterDress::startTurn() {
  // A corner mark plays only once; left in place, it would keep the base dark in all later turns.
  if (std::exchange(holds_corner_mark_, false)) highlight_->startAnimation(kTurnAnimation, true);
  showHighlight(true);
}

void QuarterDress::markCorner(int chess_id) {
  holds_corner_mark_ = true;
  highlight_->startAnimation(layout_.corner_marks[indexOf(chess_id)], false);
}

void QuarterDress::playArrival() {
  arrival_->startAnimation("animation", false);
}

void QuarterDress::setBarrier(bool has_barrier) {
  // Only the change from true to false plays the opening, so has_barrier_ must still hold the old
  // state here. A repeated false plays nothing.
  if (has_barrier_ && !has_barrier) barrier_opening_->startAnimation(layout_.barrier_opening, false);
  has_barrier_ = has_barrier;
  barrier_->SetShow(has_barrier);
}

void QuarterDress::rescale(float ratio) {
  for (dorviknode::TransNode* node : std::initializer_list<dorviknode::TransNode*>{
           base_.get(), highlight_.get(), path_.get(), arrival_.get(), barrier_.get(),
           barrier_opening_.get()}) {
    // No node hangs on another here, so each needs its position scaled as well as its size.
    ludo::rescale(*node, ratio);
  }
}

void QuarterDress::update(double seconds, bool current) {
  playOut(*arrival_, seconds);
  if (current) highlight_->UpdateAnimation(seconds);
  playOut(*barrier_opening_, seconds);
}

}  // namespace kelsa::ludo
