/*
 * Keeps props in one list and searches it from the front, so lookup and removal by cell agree on
 * which of several props is meant. The counting compares only the board part of a position.
 */
#include "ludo/rules/props_infos.h"

#include <algorithm>

namespace kelsa::ludo {

int PropsInfos::addProp(Pos pos, proptype propId) {
  props_Infos.push_back({propId, pos});
  return static_cast<int>(props_Infos.size());
}

bool PropsInfos::delProp(Pos pos) {
  const auto found = std::ranges::find(props_Infos, pos, &Prop::pos);
  if (found == props_Infos.end()) return false;
  // Erasing keeps the order of the rest, so the next prop on that cell then answers for it.
  props_Infos.erase(found);
  return true;
}

std::optional<proptype> PropsInfos::getProp(Pos pos) const {
  const auto found = std::ranges::find(props_Infos, pos, &Prop::pos);
  if (found == props_Infos.end()) return std::nullopt;
  return found->props_id;
}

int PropsInfos::getPropNumByBoardId(int boardId) const {
  return static_cast<int>(
      std::ranges::count_if(props_Infos, [&](const Prop& prop) { return prop.pos.player_id == boardId; }));
}

}  // namespace kelsa::ludo
