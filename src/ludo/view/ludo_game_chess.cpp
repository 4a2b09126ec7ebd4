// The facade's chessmen: placing and animating them, and reporting the ends of their animations.

#include <algorithm>
#include <utility>

#include <fmt/core.h>

#include "framework/context.h"
#include "ludo/view/chess_overlap.h"
#include "ludo/view/ludo_scene.h"

namespace kelsa::ludo {
namespace {

// Ids count from 1 and the arrays from 0, so this guards every `- 1` lookup in this part of the
// facade. With a chess_id of 1 it tests the seat alone, as initChessInfo does.
bool isChess(int player_id, int chess_id) {
  return player_id >= 1 && player_id <= kSeatCount && chess_id >= 1 && chess_id <= kChessCount;
}

}  // namespace

void LudoGame::initChessInfo(const ChessTable& player_chess_info) {
  for (const auto& [seat, placements] : player_chess_info) {
    if (!isChess(seat, 1)) continue;
    auto& chessmen = scene().chess[seat - 1];
    // A listed seat loses all its chessmen first, so an id missing from its new list is no longer
    // held. Seats that are not listed keep theirs.
    chessmen = {};
    for (const auto& [id, place] : placements) {
      if (!isChess(seat, id)) continue;
      auto& chess = chessmen[id - 1];
      chess = std::make_unique<AnimationChessman>(
          stage(), seat, id, board().GetBaseColor(convertIdToPos(seat)), place.chessSkin);
      chess->SetPosition(cellPosition({place.boardId, place.x, place.y}, id));
      chess->setShow(true);
    }
  }
}

void LudoGame::setChessShow(int player_id, int chess_id, bool isShow) {
  if (auto* chess = chessman(player_id, chess_id)) chess->setShow(isShow);
}

void LudoGame::setChessSpeed(int player_id, int chess_id, float speed) {
  // The scale is applied at the time of the call: 300 design pixels per second become 216 at a
  // scale of 0.72.
  if (auto* chess = chessman(player_id, chess_id)) chess->setSpeed(speed * ludodefined.globalscale);
}

void LudoGame::doMoveChess(int player_id, int chess_id, GridPos quarter, Cell cell) {
  if (auto* chess = await(awaited_.animate_chess, {player_id, chess_id})) {
    chess->MovePosition(pointOf(quarter, cell, chess_id));
  }
}

void LudoGame::doMoveChessTranslation(int player_id, int chess_id, GridPos quarter, Cell cell) {
  if (auto* chess = await(awaited_.animate_chess, {player_id, chess_id})) {
    chess->MovePositionBack(pointOf(quarter, cell, chess_id));
  }
}

void LudoGame::hitChess(int player_id, int chess_id, Walk movePath, bool Reversal) {
  if (auto* chess = await(awaited_.hit_chess, {player_id, chess_id})) {
    // Kept until reportIdle hands it to the listener. It is stored only for a chessman that is
    // held, so a call for an unknown one leaves the path of a running hit alone.
    awaited_.moveBackPath = std::move(movePath);
    chess->Hit(Reversal);
  }
}

void LudoGame::showChessCry(int player_id, int chess_id) {
  if (auto* chess = await(awaited_.cry_chess, {player_id, chess_id})) chess->cry();
}

void LudoGame::noticeSelectChess(int player_id, int chess_id) {
  if (auto* chess = chessman(player_id, chess_id)) chess->ReadySelect();
}

void LudoGame::noticeClearSelectChess(int player_id, int chess_id) {
  if (auto* chess = chessman(player_id, chess_id)) chess->SilentSelect();
}

void LudoGame::clearPlayerChess(int playerId) {
  hideChess(playerId);
  for (int id = 1; id <= kChessCount; ++id) noticeClearSelectChess(playerId, id);
}

void LudoGame::clearChess() {
  for (int seat = 1; seat <= kSeatCount; ++seat) clearPlayerChess(seat);
}

void LudoGame::setChessOverlap(int player_id, int chess_id, int total, int index, GridPos quarter,
                               Cell cell) {
  const bool final = cell == kFinish;
  placeInStack({player_id, chess_id}, quarter, cell, ChessOverlap::getScale(total, index, final),
               ChessOverlap::getDiffPosition(total, index, player_id, final));
}

void LudoGame::setChessOverlapSelected(int player_id, int chess_id, int total, int index, GridPos quarter,
                                       Cell cell) {
  placeInStack({player_id, chess_id}, quarter, cell, ChessOverlapSelected::getScale(total, index),
               ChessOverlapSelected::getDiffPosition(total, index));
}

void LudoGame::startStopAni(Pos pos, int player_id, int chess_id) {
  // The fence starts to blink even when the chessman is not held, but then no stop is queued and
  // no end is reported.
  scene().props.blinkFence(pos);
  if (chessman(player_id, chess_id)) awaited_.bestop_chess.push_back({{player_id, chess_id}, pos});
}

std::optional<Vec2> LudoGame::chessPosition(int player_id, int chess_id) const {
  const auto* chess = chessman(player_id, chess_id);
  return chess && chess->isShown() ? std::optional(chess->position()) : std::nullopt;
}

const AnimationChessman* LudoGame::findChess(int player_id, int chess_id) const {
  return chessman(player_id, chess_id);
}

bool LudoGame::isAnimating() const {
  // A record counts only while its chessman is held. initChessInfo can drop a chessman without
  // clearing its record, and that must not keep the answer true.
  const auto held = [&](std::optional<ChessId> id) { return id && chessman(id->player_id, id->chess_id); };
  if (held(awaited_.animate_chess) || held(awaited_.hit_chess) || held(awaited_.cry_chess)) return true;
  const auto busy = [](const auto& chess) {
    return chess && chess->stage() != CM_IDLE && chess->stage() != CM_SELECT;
  };
  return !awaited_.bestop_chess.empty() || std::ranges::any_of(scene().chess, [&](const auto& seat) {
    return std::ranges::any_of(seat, busy);
  });
}

AnimationChessman* LudoGame::chessman(int player_id, int chess_id) const {
  return isChess(player_id, chess_id) ? scene().chess[player_id - 1][chess_id - 1].get() : nullptr;
}

// Each record has room for one chessman. Starting a second one before the first has ended replaces
// the id, and the first one's end then goes unreported. An id that is not held leaves the record
// as it was.
AnimationChessman* LudoGame::await(std::optional<ChessId>& record, ChessId id) const {
  auto* chess = chessman(id.player_id, id.chess_id);
  if (chess) record = id;
  return chess;
}

void LudoGame::hideChess(int player_id) {
  for (int id = 1; id <= kChessCount; ++id) setChessShow(player_id, id, false);
}

// The entry is in design pixels and its x is taken with the opposite sign: (10, 5) at a scale of
// 0.72 moves the chessman by (-7.2, 3.6) from the cell's point.
void LudoGame::placeInStack(ChessId id, GridPos quarter, Cell cell, float scale, Vec2 entry) {
  if (auto* chess = chessman(id.player_id, id.chess_id)) {
    chess->setScale(scale);
    chess->SetPosition(pointOf(quarter, cell, id.chess_id) +
                       Vec2(-entry.x, entry.y) * ludodefined.globalscale);
  }
}

void LudoGame::updateChessmen(double seconds) {
  // Each chessman is looked up in its turn, since a report may replace any of them.
  for (int seat = 1; seat <= kSeatCount; ++seat) {
    for (int id = 1; id <= kChessCount; ++id) {
      auto* chess = chessman(seat, id);
      if (chess && chess->Update(seconds)) reportIdle({seat, id});
    }
  }
}

void LudoGame::reportIdle(ChessId id) {
  const auto ends = [id](std::optional<ChessId>& record) {
    // The record is emptied before the listener runs, so a listener that starts the next animation
    // from its report sets a fresh record that is not wiped afterwards. The exchange runs only on
    // a match, which leaves another chessman's record alone.
    return record == id && std::exchange(record, {});
  };
  GameCallback* listener = callback();
  // One call gives at most one report, with moves before hits and hits before cries. If a chessman
  // stands in two records, the second waits until its Update next answers true.
  if (ends(awaited_.animate_chess)) {
    if (listener) listener->onChessAnimateFinish(id.player_id, id.chess_id);
  } else if (ends(awaited_.hit_chess)) {
    // Taken out before the report, because the listener may start another hit, which stores its
    // own path here.
    const Walk path = std::exchange(awaited_.moveBackPath, {});
    if (listener) listener->onChessHitAnimateFinish(id.player_id, id.chess_id, path);
  } else if (ends(awaited_.cry_chess)) {
    if (listener) listener->onChessCryAnimateFinish(id.player_id, id.chess_id);
  }
}

void LudoGame::reportFenceStops() {
  auto& stops = awaited_.bestop_chess;
  // Finds the earliest queued stop that is over. One call reports at most one stop, and the others
  // stay queued for later updates.
  const auto over =
      std::ranges::find_if(stops, [&](auto& stop) { return !props().isFenceBlinking(stop.fence); });
  if (over == stops.end()) return;
  // Copied, since the erase below destroys the element. The erase in turn comes before the report,
  // because the listener may call startStopAni or reset, and both change this vector.
  const auto [player_id, chess_id] = over->chess;
  stops.erase(over);
  context.log.LOG(fmt::format("will report stop animate finish,player:{} chessid:{}", player_id, chess_id));
  if (GameCallback* listener = callback()) listener->onMoveChessAnimateFinish(player_id, chess_id);
}

}  // namespace kelsa::ludo
