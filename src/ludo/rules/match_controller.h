#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/log.h"
#include "ludo/rules/base_gamer.h"
#include "ludo/rules/props_infos.h"
#include "ludo/rules/ruler.h"

namespace kelsa::ludo {

/// One match: the model that every kind of match keeps, and the events that drive it. The rules and the view
/// reach a match only through this class, and only read its fields.
///
/// Everything runs on the game's thread, but `onChessClick` is also called from inside `onUpdate`.
class MatchController {
 public:
  explicit MatchController(Log& match_log) : log(match_log), ruler(match_log) {}
  virtual ~MatchController() = default;
  MatchController(const MatchController&) = delete;
  MatchController& operator=(const MatchController&) = delete;

  /// Once, right after construction.
  virtual void start() = 0;
  /// Every frame.
  virtual void onUpdate() = 0;
  /// A message from the host: a JSON array of operations.
  virtual void OnData(std::string_view text) = 0;

  // Choices. `userclick` is false when the computer chose.
  virtual void onChessClick(int /*player_id*/, int /*chess_id*/, bool /*userclick*/) {}
  virtual void onDiceSelected(int /*dice_num*/) {}
  virtual void onDiceClick() {}
  virtual void onSelectPath(int /*board_id*/, int /*x*/, int /*y*/) {}
  /// The confirm box of a fence was answered: `rst` is 1 for sure and 0 for cancel.
  virtual void onPropsConfirm(int /*board_id*/, int /*x*/, int /*y*/, int /*rst*/) {}

  // Ends of animations.
  virtual void onDiceAnimateFinish() {}
  /// A take-off.
  virtual void onSelectChessAnimateFinish() {}
  /// A walk: forward, stopped by a fence, or home after a capture.
  virtual void onMoveChessAnimateFinish(int /*player_id*/, int /*chess_id*/) {}
  /// A knock-down; `movePath` is the walk home that is to follow.
  virtual void onChessHitAnimateFinish(int /*player_id*/, int /*chess_id*/, const Walk& /*movePath*/) {}
  virtual void onChessCryAnimateFinish(int /*player_id*/, int /*chess_id*/) {}
  virtual void onWinAnimateFinish() {}

  /// Seats a new player with all chessmen at home, in place of whoever sat there.
  BaseGamer& addGamer(int seat, userrole role = GAME_ROLE_LOCAL_PLAYER);
  /// Null for an empty or absent seat.
  [[nodiscard]] BaseGamer* findGamer(std::optional<int> seat) const;
  [[nodiscard]] Player* findPlayer(std::optional<int> seat) const;
  [[nodiscard]] Players getPlayers() const;

  [[nodiscard]] bool hasFence(Pos pos) const;
  /// The cell holds no system prop, no chessman and no fence.
  [[nodiscard]] bool isBlankPos(Pos pos) const;

  Log& log;
  std::map<int, std::unique_ptr<BaseGamer>> gamers;  ///< By seat; never null.
  std::map<int, PropsInfos> gamerProp;               ///< The standing fences, by the seat that placed them.
  PropsInfos props_Infos;                            ///< The system props, waiting to be picked up.
  std::optional<int> current_gamer_id;
  Ruler ruler;
};

}  // namespace kelsa::ludo
