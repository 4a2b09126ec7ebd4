/*
 * Finds whose turn comes next and seats a match that starts without a snapshot, both by way of the
 * controller's gamers.
 */
#include "ludo/rules/env_setup.h"

#include "ludo/rules/match_controller.h"
#include "ludo/rules/utils.h"

namespace kelsa::ludo {

std::optional<int> EnvSetup::moveToNext(const MatchController* controller, int curr) {
  if (controller == nullptr) return std::nullopt;
  // Brings `curr` into 1 to `kSeatCount`: `kSeatCount` stays itself, and one more than that
  // becomes 1.
  int seat = curr % kSeatCount == 0 ? kSeatCount : curr % kSeatCount;
  for (int tried = 0; tried < kSeatCount; ++tried) {
    seat = nextPlayer(seat);
    controller->log.debug_log("next is %d", seat);
    Player* player = controller->findPlayer(seat);
    if (player != nullptr && !Ruler::isPlayerWin(player)) return seat;
  }
  return kLocalSeat;
}

EnvSetup::Setup EnvSetup::setupVs1Computer(MatchController& controller) {
  Setup setup{.first_seat = 2};
  // `addGamer` replaces whoever sat there. The table gets copies of the positions and no skin.
  for (const int seat : {1, 2, 3}) {
    for (const Chess& chess : controller.addGamer(seat).player.chess) {
      setup.chessmen[seat][chess.chess_id] = {chess.c_player_id, chess.x, chess.y};
    }
  }
  return setup;
}

}  // namespace kelsa::ludo
