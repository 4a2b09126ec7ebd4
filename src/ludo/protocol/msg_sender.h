#pragma once

#include <optional>
#include <string_view>

#include "ludo/protocol/ext.h"
#include "ludo/protocol/logic_constants.h"
#include "ludo/protocol/ludo_app_invoker.h"
#include "ludo/protocol/pos.h"

namespace kelsa::ludo {

/// The codes of `reportAbnormal`. The host answers each report with a snapshot.
inline constexpr int kReportAlreadyTakenOff = -1;
inline constexpr int kReportCannotMove = -2;
inline constexpr int kReportNeedRefresh = -3;
inline constexpr int kReportOverflow = -4;
inline constexpr std::string_view kOverflowText = "too many data,need refresh ui";

/// A move with all that it brought about.
struct ChessMove {
  struct Capture {
    int moveBackPlayerId = 0;
    ServerId moveBackOriPlayerId = 0;
    int moveBackChessId = 0;
  };

  int playerId = 0;
  ServerId oriPlayerId = 0;
  int chessId = 0;
  int step = 0;     ///< The cells really walked.
  Capture capture;  ///< All zero when nothing was captured.
  Ext ext;
  proptype propType = PROP_TYPE_NOTHING;  ///< The prop on the landing cell.
  ScreenPos screen;                       ///< Of the landing cell; sent only with a prop.
};

/// Builds the game's operations and reports and sends them to the host.
class MsgSender {
 public:
  explicit MsgSender(LudoAppInvoker invoker) : app_invoker(invoker) {}

  void sendTurnPlayerMessage(int playerId, ServerId oriPlayerId, std::optional<int> dice_num,
                             const std::optional<Ext>& ext = {}) const;
  void sendShowDiceMessage(int playerId, ServerId oriPlayerId, std::optional<int> dice_num,
                           const std::optional<Ext>& ext = {}) const;
  void sendChessStartMessage(int playerId, ServerId oriPlayerId, int chessId,
                             const std::optional<Ext>& ext = {}) const;
  /// One message of the move, its capture and its prop, which all carry the same ext.
  void sendChessMoveMessage(ChessMove move) const;
  void sendNoChessCanMoveMsg(int playerId, ServerId oriPlayerId, const Ext& ext) const;
  void sendUsePropMsg(int playerId, ServerId oriPlayerId, proptype propType, Pos cell) const;
  void sendPlayPlaceToolMsg(int playerId, proptype type) const;
  void sendGetPropMsg(int playerId, ServerId oriPlayerId, proptype propType,
                      const std::optional<Ext>& ext = {}) const;
  /// Asks the host to roll `dice_num` for the seat.
  void sendPlayerRollNumber(int playerId, ServerId oriPlayerId, int dice_num) const;

  void sendPlayAnimateMsg(int playerId, animatetype type, const std::optional<Ext>& ext) const;
  /// Asks for the animation of seat `playerId` capturing a chessman of seat `moveBackPlayId`.
  void sendMoveBackMessage(int playerId, int moveBackPlayId) const;
  /// Asks for the animation of a prop picked up at `screen`.
  void sendPlayerGetPropMessage(int playerId, proptype propType, ScreenPos screen, Ext ext = {}) const;

  /// Codes -1 to -3 have fixed texts, which replace `errorStr`.
  void reportAbnormal(int errorno, std::optional<std::string_view> errorStr = {}) const;

  [[nodiscard]] static Ext setIsFromServer(Ext t = {});
  [[nodiscard]] static Ext setIsNotFromServer(Ext t = {});
  [[nodiscard]] static Ext setInitiative(Ext t, int initiative);
  [[nodiscard]] static Ext setPos(Ext t, Pos cell);

  LudoAppInvoker app_invoker;
};

}  // namespace kelsa::ludo
