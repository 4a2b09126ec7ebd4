#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ludo/protocol/ext.h"
#include "ludo/protocol/logic_constants.h"
#include "ludo/protocol/pos.h"

// The full state of a match, as a host sends it. In a snapshot that was read, every seat, chessman and cell
// is valid, and no seat is listed twice.
namespace kelsa::ludo {

/// The server id of a seat that nobody sits in.
inline constexpr ServerId kEmptySeat = -1;

struct ChessInfo {
  int chessId = 1;
  Pos pos;  ///< At home and on the finish, on its owner's board.

  friend bool operator==(const ChessInfo&, const ChessInfo&) = default;
};

struct PropInfo {
  Pos pos;
  proptype type = PROP_TYPE_ROLL;  ///< One of the three real types for a system prop; anything for a fence.
  int owner = 0;                   ///< The seat whose fence it is; 0 for a system prop.

  friend bool operator==(const PropInfo&, const PropInfo&) = default;
};

/// What every kind of match is told about a seat.
struct SeatInfo {
  int playerId = 1;
  ServerId oriPlayerId = 0;
  playercolor playerColor = COLOR_NONE;  ///< Read for seat 3 only.
  playerstatus status = PLAYER_NONE;
  std::string chessSkin;
  std::vector<ChessInfo> chesses;  ///< Those that were listed, which need not be all four.

  /// The colour to paint the seat in: blue when it has none.
  [[nodiscard]] playercolor shownColor() const {
    return playerColor == COLOR_NONE ? COLOR_BLUE : playerColor;
  }

  friend bool operator==(const SeatInfo&, const SeatInfo&) = default;
};

struct LocalSeat : SeatInfo {
  userrole playerType = GAME_ROLE_LOCAL_PLAYER;  ///< That, or the computer.
  int ranking = 0;                               ///< Finishing place; 0 for none.
  bool barrier = true;                           ///< The home column is closed; counts in quick matches only.
  // For the seat in turn only.
  std::optional<int> dicenum;  ///< The value it holds, 1 to 6; without one it is to roll.
  int sixNumber = 0;           ///< Sixes in a row before the value it holds or is to roll; never negative.

  friend bool operator==(const LocalSeat&, const LocalSeat&) = default;
};

/// Starts a match on one device. A saved game is one of these.
struct LocalSnapshot {
  std::vector<LocalSeat> playerInfos;
  std::vector<PropInfo> props;

  friend bool operator==(const LocalSnapshot&, const LocalSnapshot&) = default;
};

/// A seat of an online or watched match. A seat that has left lists no chessmen.
struct ServerSeat : SeatInfo {
  /// What the seat in turn is doing.
  struct CurrentOp {
    enum class ShowDice { Unknown, ToRoll, Holding };

    ShowDice showdice = ShowDice::Unknown;
    std::optional<int> dicenum;  ///< Present and 1 to 6 while `Holding`; otherwise only there to be echoed.
    int sixnum = 0;
    Ext ext;  ///< Ready to be echoed: "fromServer" is 1.
  };

  std::optional<CurrentOp> currentOp;  ///< For the seat in turn only.
  std::optional<int> rank;             ///< For a seat that has won or lost only; any number.
  std::optional<bool> barrier;  ///< Whether the home column is closed; absent when the server is silent.
};

struct ServerSnapshot {
  std::vector<ServerSeat> playerInfos;
  std::optional<std::vector<PropInfo>> magicInfos;  ///< When absent, the props stay as they are.
};

/// The text of a saved game. Only the seat in turn is written with its dice, and system props go first.
[[nodiscard]] std::string encodeSavedGame(const LocalSnapshot& game);

}  // namespace kelsa::ludo
