/*
 * Works out where a quarter's path cells, base spots and finish lie, and keeps a highlight
 * skeleton for each path cell. The constructor takes each place from designPoint() in design
 * pixels and multiplies it by the stage's scale; later changes of scale multiply the stored
 * points. Lookups by row and column go through find(), those by point through IsOnBoard().
 */
#include "ludo/view/sub_board.h"

#include <algorithm>
#include <cmath>

#include <fmt/core.h>

#include "framework/sprites/base_spine_node.h"

namespace kelsa::ludo {
namespace {

constexpr Vec2 kPathOrigin{SubBoard::beginx, SubBoard::beginy};
constexpr Vec2 kFinalPoint{SubBoard::finalx, SubBoard::finaly};

// Columns run along x; rows run downwards, against y.
Vec2 gridStep(int r, int c) {
  return {c, -r};
}

Vec2 turned(Vec2 point, float rot) {
  // Rounding makes the axis exactly 0, 1 or -1, so quarter turns add no error; other angles would
  // come out wrong. A quarter turn takes (-39.2, 0) to (0, -39.2).
  const Vec2 axis(std::round(std::cos(rot)), std::round(std::sin(rot)));
  return axis * point.x + Vec2(-axis.y, axis.x) * point.y;
}

/// The bases lie a little further apart in y than in x, which turning alone would swap for two of them.
Vec2 baseShift(int boardid) {
  // Added after the turn. Three quarter turns bring the base centre of seat 1's layout, (-236.3,
  // 244.3), to (244.3, 236.3), and board 2's shift makes that (237.9, 242.7).
  constexpr Vec2 kShift{-6.4F, 6.4F};
  return boardid == 2 ? kShift : boardid == 3 ? -kShift : Vec2{};
}

}  // namespace

Vec2 SubBoard::designPoint(float rot, int boardid, Cell cell, GridPos spot) {
  if (cell == kFinish) return turned(kFinalPoint, rot);
  // In seat 1's layout, cell (2, 3) lies at x = -384 + 3 * 48 = -240 and y = 96 - 2 * 48 = 0.
  if (cell != kHome) return turned(kPathOrigin + gridStep(cell.x, cell.y) * kCellSize, rot);
  return turned(GetBaseOffset() + gridStep(spot.row, spot.column) * GetBaseCellSize(), rot) +
         baseShift(boardid);
}

SubBoard::SubBoard(Stage stage, float rot, int boardid) : stage_(stage) {
  const auto place = [&](Cell cell, GridPos spot = {}) {
    return designPoint(rot, boardid, cell, spot) * stage.scale();
  };
  finalpoint_ = place(kFinish);
  auto next = path_.begin();
  // find() computes its index from this order, row by row, so the two must change together.
  for (int r = 1; r <= kRows; ++r) {
    for (int c = 1; c <= kColumns; ++c) {
      const Vec2 centre = place({r, c});
      *next++ = {{r, c}, centre, stage.skeleton(LudoDefined::gezi_highlight, L_PATH, centre)};
    }
  }
  for (int r = 1; r <= GetBaseRowCount(); ++r) {
    for (int c = 1; c <= GetBaseColumnCount(); ++c) basepoint_[r - 1][c - 1] = place(kHome, {r, c});
  }
}

SubBoard::~SubBoard() = default;

Vec2 SubBoard::GetPathPosition(int r, int c) const {
  if (const PathCell* cell = find(r, c)) return cell->centre;
  stage_.log().ERROR(fmt::format("cell ({}, {}) is not on the board", r, c));
  return kOffScreen;
}

void SubBoard::HighlightCell(int r, int c) {
  stage_.log().debug_log("highlight cell %d-%d", r, c);
  if (const PathCell* cell = find(r, c)) cell->highlight->startAnimation("animation", true);
}

void SubBoard::clearHighlightCell(int r, int c) {
  if (const PathCell* cell = find(r, c)) cell->highlight->hide();
}

void SubBoard::clearAllHighlightCell() {
  for (const PathCell& cell : path_) cell.highlight->hide();
}

int SubBoard::highlightCount() const {
  return static_cast<int>(std::ranges::count_if(path_, [](auto& cell) { return cell.highlight->isshow; }));
}

void SubBoard::Update(double def) {
  for (const PathCell& cell : path_) cell.highlight->updateAnimation(def);
}

void SubBoard::rescale(float ratio) {
  // The turn and the board id are not kept, so the stored points are scaled instead of being
  // worked out anew.
  finalpoint_ *= ratio;
  for (PathCell& cell : path_) {
    cell.centre *= ratio;
    ludo::rescale(*cell.highlight, ratio);
  }
  for (auto& row : basepoint_) {
    for (Vec2& spot : row) spot *= ratio;
  }
}

std::optional<Cell> SubBoard::IsOnBoard(Vec2 pt) const {
  // This uses the stage's present scale, while the centres have that of the last layout; the two
  // match only once rescale() has followed a change of scale.
  const float half = kCellSize / 2 * stage_.scale();
  for (const PathCell& cell : path_) {
    if (Rect{cell.centre - half, cell.centre + half}.contains(pt)) return cell.cell;
  }
  return std::nullopt;
}

const SubBoard::PathCell* SubBoard::find(int r, int c) const {
  return Cell{r, c}.isOnGrid() ? &path_[(r - 1) * kColumns + c - 1] : nullptr;
}

}  // namespace kelsa::ludo
