#pragma once

#include <map>
#include <vector>

#include "apps/ludo/play/save_store.h"
#include "apps/ludo/play/setup.h"

namespace kelsa::ludo::play {

/// By seat, the cells of its first chessmen; the others are at home.
using Pieces = std::map<int, std::vector<Pos>>;

/// A match in which a seat is to roll.
inline SavedMatch matchAt(const Setup& setup, Pieces pieces, Log& log, int turn = kLocalSeat) {
  SavedMatch match{.table = newTable(setup, log)};
  for (const auto& [id, seat] : match.table.seats) {
    LocalSeat& record = match.board.playerInfos.emplace_back();
    record.playerId = id;
    record.status = id == turn ? PLAYER_IN_TURN : PLAYER_INGAMEING;
    record.playerType = seat.who == Who::Computer ? GAME_ROLE_COMPUTER : GAME_ROLE_LOCAL_PLAYER;
    pieces[id].resize(kChessCount, {id, kHome});
    for (int chess = 1; chess <= kChessCount; ++chess)
      record.chesses.push_back({chess, pieces[id][chess - 1]});
  }
  return match;
}

}  // namespace kelsa::ludo::play
