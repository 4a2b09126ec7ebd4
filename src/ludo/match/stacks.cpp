/*
 * Finds the chessmen that share a cell through Ruler and tells the Drawer each one's place in the
 * stack, counted from 1. At rest they are numbered in the order in which Ruler lists them; for a
 * choice of move they are renumbered so that a chosen chessman comes first. Nothing is kept
 * between calls, so the players' positions must be up to date beforehand.
 */
#include "ludo/match/stacks.h"

#include "ludo/rules/ruler.h"
#include "ludo/view/drawer.h"

namespace kelsa::ludo {
namespace {

void bringToFront(const Chess& front, const Players& players, Drawer& drawer, bool playSound) {
  const Pos cell = front.getBoardPos();
  const std::vector<Chess> stack = Ruler::getOverlapChess(cell, players);
  const auto total = static_cast<int>(stack.size());
  if (total <= 1) return;
  int behind = 1;
  for (const Chess& chess : stack) {
    const bool own = chess.player_id == front.player_id;
    const bool in_front = own && chess.chess_id == front.chess_id;
    // The front one gets 1 and the others count on from 2 in listed order: with the front second
    // of three, the places are 2, 1, 3.
    drawer.setChessOverlapSelected(chess.player_id, chess.chess_id, total, in_front ? 1 : ++behind, cell,
                                   playSound);
    if (in_front) {
      drawer.noticeSelectChessId(chess.player_id, chess.chess_id);
    } else if (own) {
      drawer.noticeClearSelectChessId(chess.player_id, chess.chess_id);
    }
  }
}

}  // namespace

void layOutStack(Pos cell, const Players& players, Drawer& drawer, bool playSound) {
  const std::vector<Chess> stack = Ruler::getOverlapChess(cell, players);
  int index = 0;
  for (const Chess& chess : stack) {
    drawer.setChessOverlap(chess.player_id, chess.chess_id, static_cast<int>(stack.size()), ++index, cell,
                           playSound);
  }
}

void layOutStacks(const Players& players, Drawer& drawer, bool playSound) {
  for (const auto& [seat, player] : players) {
    for (const Chess& chess : player->chess) {
      // A cell with two chessmen is laid out twice, with the same places both times.
      if (!chess.isNotMoved()) layOutStack(chess.getBoardPos(), players, drawer, playSound);
    }
  }
}

void layOutChoice(const Player& chooser, int dice_num, const Players& players, Drawer& drawer,
                  bool playSound) {
  for (const int chess_id : drawer.noticeSelectChess(chooser, dice_num)) {
    const Chess& chess = *chooser.findChess(chess_id);
    if (!chess.isNotMoved()) bringToFront(chess, players, drawer, playSound);
  }
}

}  // namespace kelsa::ludo
