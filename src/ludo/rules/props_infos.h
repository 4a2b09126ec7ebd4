#pragma once

#include <optional>
#include <vector>

#include "ludo/protocol/logic_constants.h"
#include "ludo/protocol/pos.h"

namespace kelsa::ludo {

/// An item to pick up, or a fence, on a cell.
struct Prop {
  [[nodiscard]] bool isSamePos(std::optional<Pos> other) const { return other == pos; }

  proptype props_id = PROP_TYPE_NOTHING;
  Pos pos;
};

/// Props in the order they were added. Several may share a cell; the first one then answers for it.
struct PropsInfos {
  /// Returns the new number of props.
  int addProp(Pos pos, proptype propId);
  /// False when the cell holds none.
  bool delProp(Pos pos);
  [[nodiscard]] std::optional<proptype> getProp(Pos pos) const;
  [[nodiscard]] int getPropNumByBoardId(int boardId) const;
  void clearProps() { props_Infos.clear(); }

  std::vector<Prop> props_Infos;
};

}  // namespace kelsa::ludo
