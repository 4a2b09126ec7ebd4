/*
 * Chooses a cell for a new prop by random tries first and by stepping through boards and cells
 * after that. findPropCell asks hasRoom before it searches, because the loops over the boards have
 * no exit for a full match. chooseBoard then names a board and chooseCell tries cells on it, and a
 * board without a result hands over to the next. Nothing is stored here: the caller gets a
 * position and has to lay the prop itself.
 */
#include "ludo/match/prop_placement.h"

#include "ludo/rules/road.h"

namespace kelsa::ludo {
namespace {

constexpr int kStartPropsPerBoard = 2;
constexpr int kPropsPerBoard = 3;
constexpr int kRandomBoardTries = 5;
constexpr int kRandomCellTries = 11;
constexpr int kCellTries = 19;
constexpr int kHomeColumnRow = 2;

bool isBelow(const MatchController& match, int board, int limit) {
  return match.props_Infos.getPropNumByBoardId(board) < limit;
}

bool hasBlankCell(const MatchController& match, int board) {
  for (int x = 1; x <= kRows; ++x) {
    for (int y = 1; y <= kColumns; ++y) {
      if (Road::takesFence({x, y}) && match.isBlankPos({board, x, y})) return true;
    }
  }
  return false;
}

bool hasRoom(const MatchController& match, int limit) {
  for (int board = 1; board <= kSeatCount; ++board) {
    // Both must hold for the same board; a blank cell on a full board is of no use.
    if (isBelow(match, board, limit) && hasBlankCell(match, board)) return true;
  }
  return false;
}

int boardAfter(int board) {
  // Boards count from 1, and the last one is followed by board 1, as kSeatCount % kSeatCount + 1 =
  // 1.
  return board % kSeatCount + 1;
}

int chooseBoard(const MatchController& match, engine::Random& random, int limit) {
  int board = 0;
  for (int tries = 1;; ++tries) {
    board = tries <= kRandomBoardTries ? random.between(1, kSeatCount) : boardAfter(board);
    match.log.debug_log("addProp board:%d try:%d", board, tries);
    // This is reached in the end: hasRoom has seen a board below the limit, and from the sixth try
    // on the boards are taken in turn.
    if (isBelow(match, board, limit)) return board;
  }
}

Cell randomCell(engine::Random& random) {
  const int x = random.between(1, kRows);
  // In this row only column 1 is drawn.
  return {x, x == kHomeColumnRow ? 1 : random.between(1, kColumns)};
}

Cell cellAfter(Cell cell) {
  if (cell.y + 1 >= kColumns || cell.x == kHomeColumnRow) return {cell.x % kRows + 1, 1};
  return {cell.x, cell.y + 1};
}

std::optional<Pos> chooseCell(const MatchController& match, engine::Random& random, int board) {
  Cell cell;
  for (int tries = 1; tries <= kCellTries; ++tries) {
    // Tries 1 to 11 are random; tries 12 to 19 step on from the last cell that was tried.
    cell = tries <= kRandomCellTries ? randomCell(random) : cellAfter(cell);
    // Shifts a start cell by one column, so that it is never offered.
    if (cell == kStart) ++cell.y;
    match.log.debug_log("addProp x:%d y:%d try:%d", cell.x, cell.y, tries);
    if (match.isBlankPos({board, cell})) return Pos(board, cell);
  }
  return std::nullopt;
}

}  // namespace

std::optional<Pos> findPropCell(const MatchController& match, engine::Random& random, bool isFirst) {
  const int limit = isFirst ? kStartPropsPerBoard : kPropsPerBoard;
  if (!hasRoom(match, limit)) return std::nullopt;
  for (int board = chooseBoard(match, random, limit);; board = boardAfter(board)) {
    if (!isBelow(match, board, kPropsPerBoard)) continue;
    if (const std::optional<Pos> pos = chooseCell(match, random, board)) return pos;
  }
}

}  // namespace kelsa::ludo
