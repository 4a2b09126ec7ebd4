#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/log.h"
#include "ludo/protocol/snapshot.h"

namespace kelsa::ludo {

/// One operation as it stands on the wire. What a factory does not set goes out with its initial value.
/// Matches do not act on these, but on the range-checked records of `readOperations`.
struct LogicOp {
  /// Numbers are absent only in a record that was read from an element without them.
  struct ExtInfo {
    std::optional<int> playerId = 0;
    std::optional<ServerId> oriPlayerId = 0;
    std::optional<int> diceNum = 1;
    std::optional<int> chessId = 1;
    std::optional<int> step = 1;
    std::optional<int> type = 1;  ///< Of a prop or an animation.
    std::optional<Ext> ext;
    // These only come in.
    std::optional<Pos> chessInfos;  ///< The first of them, which is the only one that counts.
    std::vector<ServerSeat> playerInfos;
    std::optional<std::vector<PropInfo>> magicInfos;
  };

  using OptionalExt = const std::optional<Ext>&;

  static LogicOp createRollDiceOp(int id, int playerId, ServerId oriPlayerId, std::optional<int> dice_num,
                                  OptionalExt ext);
  static LogicOp createShowDiceOp(int id, int playerId, ServerId oriPlayerId, std::optional<int> dice_num,
                                  OptionalExt ext);
  static LogicOp createFlyChessOp(int id, int playerId, ServerId oriPlayerId, int chessId, OptionalExt ext);
  static LogicOp createMoveChessOp(int id, int playerId, ServerId oriPlayerId, int chessId, int step,
                                   OptionalExt ext);
  static LogicOp createMoveBackOp(int id, int playerId, ServerId oriPlayerId, int chessId, OptionalExt ext);
  static LogicOp createPlayerUsePropOp(int id, int playerId, ServerId oriPlayerId, proptype type,
                                       OptionalExt ext);
  static LogicOp createPlayerGetPropOp(int id, int playerId, ServerId oriPlayerId, proptype type,
                                       OptionalExt ext);
  static LogicOp createPlayAnimateOp(int id, animatetype type, int playerId, OptionalExt ext);
  static LogicOp createPlayerPlacePropOp(int id, int playerId, proptype type, OptionalExt ext);

  /// Reads one element of a message; its id stays 1 and its ext gains "fromServer". Absent, after a debug
  /// line, when the element is no operation or has something else in place of a number.
  static std::optional<LogicOp> fromJson(const nlohmann::json& json, bool from_server, Log& log);

  [[nodiscard]] std::string opName() const { return std::to_string(static_cast<int>(operation)); }

  int id = 1;  ///< Its place in the message, from 1.
  op operation = OP_NOTIFY_ROLLDICE;
  ExtInfo extInfo;
};

/// The text of a message: a JSON array of the operations.
[[nodiscard]] std::string encodeOperations(const std::vector<LogicOp>& operations);

/// The text of a request to roll `dice_num`: the one operation that travels as a bare object.
[[nodiscard]] std::string encodeRollRequest(int playerId, ServerId oriPlayerId, int dice_num);

}  // namespace kelsa::ludo
