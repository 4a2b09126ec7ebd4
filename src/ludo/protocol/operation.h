#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/log.h"
#include "ludo/protocol/snapshot.h"

namespace kelsa::ludo {

/// What the host can tell a match. Seats and chessmen are 1 to 4, cells are on the grid, home or the finish,
/// and every `ext` is ready to be echoed, with "fromServer" 1. Whether a seat is taken is for the match to
/// see.
namespace incoming {

/// Takes its turn in the queue and does nothing: a code that this kind of match has no use for, a prop of the
/// wrong type, a name that is missing.
struct Unhandled {};

struct NotifyRollDice {
  int playerId = 1;
  ServerId oriPlayerId = 0;
  std::optional<int> diceNum;  ///< Any number; only there to be echoed.
  std::optional<int> sixnum;   ///< Sixes in a row before this roll. Online and for seat 3 only.
  Ext ext;
};

struct ShowDice {
  int playerId = 1;
  int diceNum = 1;          ///< 1 to 6.
  bool reset_dice = false;  ///< Replaces the seat's previous roll.
  bool timed_out = false;   ///< The server rolled for the user and will move too. Online and for seat 3 only.
  Ext ext;
};

/// A dice operation without a usable seat or value, in a local match. It still ends a fence placement.
struct RefusedDice {};

struct TakeOffChess {
  int playerId = 1;
  int chessId = 1;
  Ext ext;
};

struct MoveChess {
  int playerId = 1;
  int chessId = 1;
  int step = 1;  ///< Any number: the match reports one of 0 or less.
  Pos expected;  ///< Where the server has it land, -1 for what it left out. Any numbers: only to be compared.
};

/// Names the captured chessman.
struct BackToOriginal {
  int playerId = 1;
  int chessId = 1;
  std::optional<int> attackid;  ///< The capturing seat. For the audience only.
};

struct ExitGame {
  int playerId = 1;
};

/// A seat uses a fence.
struct UseTool {
  int playerId = 1;
  /// Absent when the seat is about to choose one, as it always is in a local match.
  std::optional<Pos> cell;
};

struct GenTool {
  proptype type = PROP_TYPE_ROLL;  ///< One of the three real types.
  Pos cell;
};

struct RemoveTool {
  int playerId = 1;
  proptype type = PROP_TYPE_SET_OBSTACLE;  ///< Any number: it only names a marker to remove.
  Pos cell;
};

struct PickTool {
  int playerId = 1;
  proptype type = PROP_TYPE_ROLL;  ///< Any number: it names a marker to remove and is echoed.
  Pos cell;
  Ext ext;
};

struct Timeout {};
struct CancelSetTool {};
struct SaveGame {};

struct ShowName {
  int playerId = 1;
  std::string name;
};

}  // namespace incoming

/// One checked element of a message from the host.
struct Operation {
  /// A local match gets only `Unhandled`, `ShowDice`, `RefusedDice`, `LocalSnapshot`, `UseTool`,
  /// `CancelSetTool`, `SaveGame` and `ShowName`; the others get all but `RefusedDice`, `LocalSnapshot` and
  /// `SaveGame`.
  using Body =
      std::variant<incoming::Unhandled, incoming::NotifyRollDice, incoming::ShowDice, incoming::RefusedDice,
                   incoming::TakeOffChess, incoming::MoveChess, incoming::BackToOriginal, incoming::ExitGame,
                   LocalSnapshot, ServerSnapshot, incoming::UseTool, incoming::GenTool, incoming::RemoveTool,
                   incoming::PickTool, incoming::Timeout, incoming::CancelSetTool, incoming::SaveGame,
                   incoming::ShowName>;

  op operation = OP_WAIT_OTHER;  ///< The code as it came, known or not.
  Body body;
};

/// Reads a message for a match of the given mode; any mode but online and audience is local. An unusable
/// element is left out with a debug line. Absent, without a line, when the text is no JSON array.
[[nodiscard]] std::optional<std::vector<Operation>> readOperations(std::string_view text, vstype mode,
                                                                   Log& log);

}  // namespace kelsa::ludo
