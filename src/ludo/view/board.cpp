/*
 * Splits each request about the board between two parts of a quarter. Geometry, clicks and path
 * highlights go to the subboards, which exist from construction on; base flags, turn highlight,
 * arrival and barrier go to the dresses, which exist only once SetBaseColor has run for that
 * quarter. Both arrays share one seat index. The turn is kept as such an index in current_, which
 * Update reads to tell each dress whether it is the current one.
 */
#include "ludo/view/board.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "engine/scene/engine.h"
#include "framework/context.h"
#include "framework/sprites/base_image_node.h"
#include "ludo/view/quarter_dress.h"
#include "ludo/view/seat_layout.h"
#include "ludo/view/sub_board.h"

namespace kelsa::ludo {

Board::Board(Stage stage, int first_seat)
    : playerindex(first_seat),
      stage_(stage),
      play_area_(stage.backdrop(LudoDefined::playarea, L_BOARD)),
      confirm_box_(stage) {
  stage.context().engine.graphics.materials.NewParameterSlot(engine::SlotKind::UNIFORM,
                                                             "HIGHLIGHT_INTENSITY");
  play_area_->SetShow(true);
  for (int seat = 1; seat <= kSeatCount; ++seat) {
    subboards_[indexOf(seat)] = std::make_unique<SubBoard>(stage, kSeatLayouts[indexOf(seat)].angle, seat);
  }
}

// Defined here because the header only declares SubBoard and QuarterDress, and unique_ptr needs
// the complete types to delete them.
Board::~Board() = default;

void Board::SetBaseColor(GridPos quarter, playercolor color, bool infinite) {
  if (!isSeatColor(color)) {
    stage_.log().ERROR(
        fmt::format("base colour {} is not one of 1 to 4; using blue", static_cast<int>(color)));
    color = COLOR_BLUE;
  }
  const std::size_t index = indexOf(quarter);
  // The new dress is complete before the assignment destroys the old one. current_ is left alone,
  // so a quarter recoloured during its turn stays current.
  dresses_[index] =
      std::make_unique<QuarterDress>(stage_, *subboards_[index], kSeatLayouts[index], color, infinite);
}

std::optional<playercolor> Board::GetBaseColor(GridPos quarter) const {
  const auto& dress = dresses_[indexOf(quarter)];
  return dress ? std::optional(dress->color()) : std::nullopt;
}

void Board::SetShow(GridPos quarter, bool isShow) {
  if (const auto& dress = dresses_[indexOf(quarter)]) {
    dress->showBase(isShow);
    dress->showHighlight(isShow);
  }
}

void Board::ShowBase(GridPos quarter) {
  if (const auto& dress = dresses_[indexOf(quarter)]) dress->showBase(true);
}

void Board::Active(GridPos quarter) {
  if (const auto& dress = dresses_[indexOf(quarter)]) {
    // Set only when the dress exists, so a call for an uncoloured quarter leaves the earlier one
    // current. Hiding the earlier highlight is left to Deactive, which knows only the latest
    // index.
    current_ = indexOf(quarter);
    dress->startTurn();
  }
}

void Board::ActivePart(int player_id, int chessId) {
  if (const auto& dress = dresses_[indexOf(player_id)]) {
    current_ = indexOf(player_id);
    dress->markCorner(chessId);
  }
}

void Board::Deactive() {
  // No null check is needed: current_ is set only for a quarter with a dress, and a dress is
  // replaced but never removed.
  if (current_) dresses_[*current_]->showHighlight(false);
  current_.reset();
}

void Board::ReachDestnation(GridPos quarter) {
  if (const auto& dress = dresses_[indexOf(quarter)]) dress->playArrival();
}

void Board::noticeBarrierStateChanged(int player_id, bool has_barrier) {
  if (const auto& dress = dresses_[indexOf(player_id)]) dress->setBarrier(has_barrier);
}

Vec2 Board::GetPathPoint(GridPos quarter, Cell cell) const {
  return subboards_[indexOf(quarter)]->GetPathPosition(cell.x, cell.y);
}

Vec2 Board::GetBasePoint(GridPos quarter, GridPos spot) const {
  return subboards_[indexOf(quarter)]->GetBasePosition(spot.row, spot.column);
}

Vec2 Board::GetFinalPoint(GridPos quarter) const {
  return subboards_[indexOf(quarter)]->GetFinalPoint();
}

Vec2 Board::baseCentre(int player_id) const {
  return subboards_[indexOf(player_id)]->baseCentre();
}

ScreenPos Board::GetPointAtScreen(std::optional<int> board_id, std::optional<Vec2> pos) const {
  return board_id && pos ? stage_.toScreen(*pos) : ScreenPos{};
}

std::optional<Pos> Board::GetClickedCell(Vec2 pt) const {
  // The first subboard to claim the point wins, so a point claimed by two would go to the lower
  // seat.
  for (int seat = 1; seat <= kSeatCount; ++seat) {
    if (const auto cell = subboards_[indexOf(seat)]->IsOnBoard(pt)) {
      Log& log = stage_.log();
      log.debug_log("board_id = %d", seat);
      log.debug_log("result.row = %d", cell->x);
      log.debug_log("result.column = %d", cell->y);
      log.debug_log("-----");
      return Pos(seat, *cell);
    }
  }
  return std::nullopt;
}

std::string Board::GetNameArea() const {
  const float spot = SubBoard::GetBaseCellSize() * stage_.scale();
  const float height = 25 * stage_.scale();
  const float gap = 3 * stage_.scale();
  // At scale 1 the strip is 25 high and reaches spot + 25 to each side of its middle. Its lower
  // edge is 3 above the base spot.
  const Vec2 half(spot + height, height / 2);
  // Seat 1's strip lies just above its base; the others are its mirror images.
  const Vec2 first = GetBasePoint({1, 1}, {1, 1}) + Vec2(spot / 2, spot / 2 + gap + half.y);

  nlohmann::json areas{{"height", stage_.screen().screenhight}};
  for (int seat = 1; seat <= kSeatCount; ++seat) {
    const GridPos quarter = convertIdToPos(seat);
    // Mirroring by sign relies on the middle of the board being the origin. A quarter in row 1,
    // column 2 negates x and keeps y.
    const Vec2 centre = first * Vec2(quarter.column == 1 ? 1 : -1, quarter.row == 1 ? 1 : -1);
    // The corners are taken after mirroring, so start is the upper left one for every seat;
    // mirroring the corners themselves would swap them.
    const ScreenPos start = stage_.toScreen(centre + Vec2(-half.x, half.y));
    const ScreenPos end = stage_.toScreen(centre + Vec2(half.x, -half.y));
    areas[fmt::format("p{}", seat)] = {
        {"startx", start.x}, {"starty", start.y}, {"endx", end.x}, {"endy", end.y}};
  }
  return areas.dump();
}

void Board::highlightPath(Pos pos) {
  subboards_[indexOf(pos.player_id)]->HighlightCell(pos.x, pos.y);
}

void Board::clearHighlightPath(Pos pos) {
  subboards_[indexOf(pos.player_id)]->clearHighlightCell(pos.x, pos.y);
}

void Board::clearAllHighlight() {
  for (const auto& subboard : subboards_) subboard->clearAllHighlightCell();
}

int Board::highlightCount() const {
  int count = 0;
  for (const auto& subboard : subboards_) count += subboard->highlightCount();
  return count;
}

void Board::showAlertById(Pos pos, bool flip) {
  confirm_box_.show(pos, GetPathPoint(convertIdToPos(pos.player_id), pos.cell()), flip);
}

void Board::rescale(float ratio) {
  // Qualified because the member function of the same name hides the free one.
  ludo::rescale(*play_area_, ratio);
  for (const auto& subboard : subboards_) subboard->rescale(ratio);
  for (const auto& dress : dresses_) {
    if (dress) dress->rescale(ratio);
  }
  confirm_box_.rescale(ratio);
}

void Board::Update(double def) {
  for (std::size_t i = 0; i < dresses_.size(); ++i) {
    // An empty current_ equals no index, so between turns no dress is updated as the current one.
    if (dresses_[i]) dresses_[i]->update(def, current_ == i);
    subboards_[i]->Update(def);
  }
}

}  // namespace kelsa::ludo
