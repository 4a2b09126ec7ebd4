// The facade's hit tests. Each answers whether it took the press, which ends the whole touch record.

#include "engine/core/touch_info.h"
#include "framework/context.h"
#include "ludo/view/ludo_scene.h"

namespace kelsa::ludo {

void LudoGame::OnTouch(const engine::TouchInfo& touchinfo) {
  if (!scene_) return;
  for (int i = 1; i <= touchinfo.GetPointCount(); ++i) {
    if (touchinfo.GetTouchType(i) != engine::TouchType::TT_PRESS) continue;
    const Vec2 point = touchinfo.pixelPoint(i, stage().resolution());
    if (pressConfirmBox(point) || pressChessmen(point) || pressProps(point) || pressCell(point) ||
        pressTestDice(point)) {
      return;
    }
  }
}

bool LudoGame::pressConfirmBox(Vec2 point) {
  const auto [pos, button] = board().GetClickedAlert(point);
  if (button != AlertButton::Sure && button != AlertButton::Cancel) return false;
  context.log.debug_log("on board alert clicked");
  if (GameCallback* listener = callback()) {
    listener->onPropsConfirmClick(PROP_TYPE_SET_OBSTACLE, pos, static_cast<int>(button));
  }
  hidePropsConfirm();
  return true;
}

bool LudoGame::pressChessmen(Vec2 point) {
  // Rectangles of neighbours overlap, so only the chessman drawn in front takes the press. One that is not
  // drawn, as of a seat that has left, takes none: the press goes on to what lies under it.
  const AnimationChessman* front = nullptr;
  for (int seat = 1; seat <= kSeatCount; ++seat) {
    for (int id = 1; id <= kChessCount; ++id) {
      const auto* chess = chessman(seat, id);
      if (!chess || !chess->isShown() || !chess->isSelected(point)) continue;
      if (!front || chess->depth() >= front->depth()) front = chess;
    }
  }
  if (!front) return false;
  context.log.debug_log("on chess click %d-%d", front->playerindex, front->chessid);
  if (GameCallback* listener = callback()) listener->onChessClick(front->playerindex, front->chessid);
  return true;
}

bool LudoGame::pressProps(Vec2 point) {
  const Props* marker = props().findAt(point);
  if (!marker) return false;
  context.log.debug_log("on props click");
  if (GameCallback* listener = callback()) listener->onPropsClick(marker->type, marker->pos);
  return true;
}

bool LudoGame::pressCell(Vec2 point) {
  const std::optional<Pos> pos = board().GetClickedCell(point);
  if (!pos) return false;
  context.log.debug_log("on path click");
  if (GameCallback* listener = callback()) listener->onPathClick(*pos);
  return true;
}

bool LudoGame::pressTestDice(Vec2 point) {
  for (int num = 1; num <= std::ssize(scene().dice); ++num) {
    if (!scene().dice[num - 1].isSelected(point)) continue;
    context.log.debug_log("on dice click");
    if (GameCallback* listener = callback()) listener->onDiceSelected(num);
    return true;
  }
  return false;
}

}  // namespace kelsa::ludo
