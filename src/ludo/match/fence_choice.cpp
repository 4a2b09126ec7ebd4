/*
 * Tracks a fence choice through two phases, touching a cell and answering the box, with
 * setObstacle_ on in the first and picked_ filled in the second.
 */
#include "ludo/match/fence_choice.h"

#include "ludo/rules/match_controller.h"
#include "ludo/rules/road.h"
#include "ludo/view/drawer.h"

namespace kelsa::ludo {

void FenceChoice::begin() {
  setObstacle_ = true;
  drawer_.highlightPath();
}

bool FenceChoice::pick(Pos cell, bool flip) {
  if (!setObstacle_ || !Road::takesFence(cell.cell()) || !match_.isBlankPos(cell)) return false;
  // Further touches are refused until the box is answered.
  setObstacle_ = false;
  picked_ = cell;
  drawer_.showPropsConfirm(PROP_TYPE_SET_OBSTACLE, cell, flip);
  drawer_.clearAllHighlight();
  return true;
}

bool FenceChoice::answer(Pos cell, int rst) {
  picked_.reset();
  if (rst == 1) return true;
  drawer_.clearProps(PROP_TYPE_SET_OBSTACLE, cell);
  begin();
  return false;
}

void FenceChoice::hide() {
  if (setObstacle_) drawer_.clearAllHighlight();
  if (!picked_) return;
  drawer_.clearProps(PROP_TYPE_SET_OBSTACLE, *picked_);
  drawer_.hidePropsConfirm();
  picked_.reset();
}

void FenceChoice::cancel() {
  // hide must run first, because it clears the highlights only while setObstacle_ is still on.
  hide();
  stopPicking();
}

}  // namespace kelsa::ludo
