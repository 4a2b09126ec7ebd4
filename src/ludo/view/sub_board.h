#pragma once

#include <array>
#include <memory>
#include <optional>

#include "ludo/rules/utils.h"
#include "ludo/view/stage.h"

namespace kelsa::ludo {

/// The geometry of one quarter, and the highlights of its cells. Positions are in board space, at the scale
/// of the last layout; rows and columns count from 1.
class SubBoard {
 public:
  /// Seat 1's layout, turned counter-clockwise by `rot` radians, a multiple of a quarter turn.
  SubBoard(Stage stage, float rot, int boardid);
  ~SubBoard();

  /// The middle of a cell, of the finish or, at home, of a base spot, in design pixels.
  [[nodiscard]] static Vec2 designPoint(float rot, int boardid, Cell cell, GridPos spot);

  /// A cell outside the grid is logged and lies off screen.
  [[nodiscard]] Vec2 GetPathPosition(int r, int c) const;
  [[nodiscard]] Vec2 GetBasePosition(int r, int c) const { return basepoint_.at(r - 1).at(c - 1); }
  [[nodiscard]] Vec2 GetFinalPoint() const { return finalpoint_; }
  [[nodiscard]] Vec2 baseCentre() const { return (GetBasePosition(1, 1) + GetBasePosition(2, 2)) / 2.0F; }

  // Seat 1's layout, in design pixels. Each grid begins at its row 0 and column 0.
  static constexpr int pathrow = kRows, pathcolumn = kColumns;
  static constexpr float beginx = -384, beginy = 96;
  static constexpr int baserow = 2, basecolumn = 2;
  static constexpr float basebeginx = -362.3F, basebeginy = 370.3F, basestepoffset = 84;
  static constexpr float finalx = -39.2F, finaly = 0;

  static constexpr int GetPathRowCount() { return pathrow; }
  static constexpr int GetPathColumnCount() { return pathcolumn; }
  static constexpr int GetBaseRowCount() { return baserow; }
  static constexpr int GetBaseColumnCount() { return basecolumn; }
  static constexpr Vec2 GetBaseOffset() { return {basebeginx, basebeginy}; }
  static constexpr float GetBaseCellSize() { return basestepoffset; }

  // Cells outside the grid are ignored.
  void HighlightCell(int r, int c);
  void clearHighlightCell(int r, int c);
  void clearAllHighlightCell();
  [[nodiscard]] int highlightCount() const;
  void Update(double def);
  /// Lays the quarter out for `ratio` times the scale it has.
  void rescale(float ratio);

  /// The cell under the point. The lines between cells belong to neither.
  [[nodiscard]] std::optional<Cell> IsOnBoard(Vec2 pt) const;

 private:
  struct PathCell {
    Cell cell;
    Vec2 centre{};
    std::unique_ptr<BaseSpineNode> highlight;
  };

  [[nodiscard]] const PathCell* find(int r, int c) const;

  Stage stage_;
  std::array<PathCell, kRows * kColumns> path_;  ///< Row by row.
  std::array<std::array<Vec2, basecolumn>, baserow> basepoint_{};
  Vec2 finalpoint_{};
};

}  // namespace kelsa::ludo
