/*
 * Builds the scene, drives it step by step and hands most operations on to its board, marks and
 * props. Preload puts up the backdrop, Initialize builds the scene or rescales it, and Update then
 * moves it on. Before the scene exists, Update does nothing and reset only tells the listener and
 * forgets it, while operations that go through scene() throw. Seats and cells become points in
 * pointOf, which the chessmen and the props share.
 */
#include "ludo/view/ludo_game.h"

#include <algorithm>
#include <stdexcept>

#include "framework/context.h"
#include "ludo/view/ludo_scene.h"

namespace kelsa::ludo {

LudoGame::LudoGame(Context& shared) : context(shared) {}

LudoGame::~LudoGame() = default;

void LudoGame::Preload() {
  context.core.random.seed(context.core.clock.wallTime());
  playspeed = 1;
  // Initialize hands this seat to the scene that it builds, so a different seat has to be set
  // between the two calls.
  playerindex = kLocalSeat;
  background_ = stage().backdrop(LudoDefined::background, L_BACKGROUND);
}

void LudoGame::Initialize() {
  if (scene_) {
    // The scene already carries the old scale, so only the change is applied: going from 0.72 to
    // 0.9 gives a ratio of 1.25. The starting layout_scale_ of 0 is not divided by, because the
    // first call takes the other branch and then stores the real scale.
    rescale(ludodefined.globalscale / layout_scale_);
  } else {
    if (background_) background_->SetShow(true);
    scene_ = std::make_unique<Scene>(stage(), playerindex);
  }
  layout_scale_ = ludodefined.globalscale;
  placeTestDice();
}

// The test dice are left out here because Initialize makes them again right after.
void LudoGame::rescale(float ratio) {
  if (ratio == 1) return;
  if (background_) ludo::rescale(*background_, ratio);
  scene_->board.rescale(ratio);
  scene_->marks.rescale(ratio);
  scene_->props.rescale(ratio);
  for (const auto& seat : scene_->chess) {
    for (const auto& chess : seat) {
      if (chess) chess->rescale(ratio);
    }
  }
}

void LudoGame::placeTestDice() {
  scene_->dice.clear();
  if (context.core.platform == Platform::Windows || context.core.platform == Platform::Ios) {
    for (int num = 1; num <= kSix; ++num) scene_->dice.emplace_back(stage(), num);
  }
}

// The props get the plain time step, so playspeed does not change how fast a fence blinks. Fence
// stops are checked last, so that a blink ending in this step, or a stop queued by a chessman's
// report in this step, can already be reported.
void LudoGame::Update(double dt) {
  if (!scene_) return;
  scene_->board.Update(playspeed * dt);
  updateChessmen(playspeed * dt);
  scene_->props.update(dt);
  reportFenceStops();
}

void LudoGame::reset() {
  // The listener is told before the slots are cleared, or it would not hear of the reset. This
  // also happens without a scene, where the later steps would throw.
  if (GameCallback* listener = callback()) listener->onReset();
  callbacks_ = {};
  awaited_ = {};
  if (!scene_) return;
  // A match need not list every seat, and a hidden chessman of the last one must not take its presses.
  scene_->chess = {};
  hidePropsConfirm();
  clearAllHighlight();
  clearAllProps();
  for (int seat = 1; seat <= kSeatCount; ++seat) setBaseState(seat, PLAYER_NONE, 0);
  scene_->marks.dropNames();
}

void LudoGame::dropCallback(const GameCallback& callback) {
  std::ranges::replace(callbacks_, &callback, nullptr);
}

void LudoGame::noticePlayerTurn(int player_id) {
  scene().board.Active(convertIdToPos(player_id));
}

void LudoGame::noticePlayerEndTurn() {
  scene().board.Deactive();
}

void LudoGame::noticeBarrierStateChanged(int player_id, bool has_barrier) {
  scene().board.noticeBarrierStateChanged(player_id, has_barrier);
}

void LudoGame::noticePlayerChessBeHit(int player_id, int chess_id) {
  scene().board.ActivePart(player_id, chess_id);
}

void LudoGame::chessReachDestnation(int playerId, int /*chessId*/) {
  scene().board.ReachDestnation(convertIdToPos(playerId));
}

void LudoGame::setBaseColor(int player_id, playercolor color_id, bool infinite) {
  scene().board.SetBaseColor(convertIdToPos(player_id), color_id, infinite);
}

// A state above PLAYER_WIN other than PLAYER_LEAVE still hides the chessmen but sets no mark.
void LudoGame::setBaseState(int player_id, playerstatus state, int rank) {
  hideChess(player_id);
  scene().board.SetShow(convertIdToPos(player_id), false);
  scene().board.ShowBase(convertIdToPos(player_id));
  if (state == PLAYER_NONE) {
    scene().marks.hideMarks();
  } else if (state == PLAYER_LEAVE) {
    scene().marks.showLeave(player_id);
  } else if (state <= PLAYER_WIN) {
    scene().marks.showRank(player_id, rank);
  }
}

void LudoGame::showPlayerName(int playerId, std::optional<std::string_view> name, bool isFlip) {
  if (name) scene().marks.showName(playerId, *name, isFlip);
}

std::string LudoGame::getNameArea() const {
  return board().GetNameArea();
}

void LudoGame::showPropsWithSubType(proptype type, std::optional<propsubtype> subtype, Pos pos) {
  scene().props.show(type, subtype, pos, cellPosition(pos));
}

void LudoGame::hideProps(proptype type, Pos pos) {
  scene().props.hide(type, pos);
}

void LudoGame::clearProps(proptype type, Pos pos) {
  scene().props.clear(type, pos);
}

void LudoGame::clearAllProps() {
  scene().props.clearAll();
}

void LudoGame::showPropsConfirm(proptype /*type*/, GridPos quarter, Cell cell, bool Reversal) {
  scene().board.showAlertById({convertPosToId(quarter.row, quarter.column), cell}, Reversal);
}

void LudoGame::hidePropsConfirm() {
  scene().board.hideAlert();
}

ScreenPos LudoGame::getPropsPosition(GridPos quarter, Cell cell) const {
  return board().GetPointAtScreen(convertPosToId(quarter.row, quarter.column), pointOf(quarter, cell, 0));
}

void LudoGame::highlightPath(Pos pos) {
  scene().board.highlightPath(pos);
}

void LudoGame::clearHighlightPath(Pos pos) {
  scene().board.clearHighlightPath(pos);
}

void LudoGame::clearAllHighlight() {
  scene().board.clearAllHighlight();
}

Vec2 LudoGame::cellPosition(Pos pos, int chess_id) const {
  return pointOf(convertIdToPos(pos.player_id), pos.cell(), chess_id);
}

const Board& LudoGame::board() const {
  return scene().board;
}

const PropMarkers& LudoGame::props() const {
  return scene().props;
}

const BaseMarks& LudoGame::marks() const {
  return scene().marks;
}

Stage LudoGame::stage() const {
  return {context, ludodefined};
}

// In a const method the pointer is const but the Scene behind it is not, so this can return a
// mutable reference. The public accessors make their results const again.
LudoGame::Scene& LudoGame::scene() const {
  if (!scene_) throw std::logic_error("the board is used before the window exists");
  return *scene_;
}

GameCallback* LudoGame::callback() const {
  for (GameCallback* slot : callbacks_) {
    if (slot) return slot;
  }
  return nullptr;
}

// kFinish and kHome must be sorted out before GetPathPoint is asked. chess_id matters only at
// home, where it picks the spot within the quarter's base.
Vec2 LudoGame::pointOf(GridPos quarter, Cell cell, int chess_id) const {
  if (cell == kFinish) return board().GetFinalPoint(quarter);
  if (cell == kHome) return board().GetBasePoint(quarter, convertIdToPos(chess_id));
  return board().GetPathPoint(quarter, cell);
}

}  // namespace kelsa::ludo
