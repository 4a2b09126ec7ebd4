/*
 * Owns the gamers of a match and answers questions about seats and cells from them. The pointers
 * it hands out lead into `gamers`, so they hold only until `addGamer` fills that seat again.
 */
#include "ludo/rules/match_controller.h"

#include <algorithm>

#include "ludo/rules/ai_gamer.h"

namespace kelsa::ludo {

BaseGamer& MatchController::addGamer(int seat, userrole role) {
  Player player(seat);
  // Must come before the gamer is made, because the gamer keeps its own copy of this player.
  player.init(*this);
  std::unique_ptr<BaseGamer>& gamer = gamers[seat];
  if (role == GAME_ROLE_COMPUTER) {
    gamer = std::make_unique<AiGamer>(player, *this);
  } else {
    gamer = std::make_unique<BaseGamer>(player, *this);
  }
  return *gamer;
}

BaseGamer* MatchController::findGamer(std::optional<int> seat) const {
  // An empty seat is treated like one that is not in the map.
  const auto found = seat ? gamers.find(*seat) : gamers.end();
  return found != gamers.end() ? found->second.get() : nullptr;
}

Player* MatchController::findPlayer(std::optional<int> seat) const {
  BaseGamer* gamer = findGamer(seat);
  return gamer != nullptr ? &gamer->player : nullptr;
}

Players MatchController::getPlayers() const {
  Players players;
  for (const auto& [seat, gamer] : gamers) players.emplace(seat, &gamer->player);
  return players;
}

bool MatchController::hasFence(Pos pos) const {
  // Looks through the fences of every seat, so a seat's own fence counts too.
  return std::ranges::any_of(gamerProp,
                             [&](const auto& entry) { return entry.second.getProp(pos).has_value(); });
}

bool MatchController::isBlankPos(Pos pos) const {
  return !props_Infos.getProp(pos) && !hasFence(pos) && Ruler::getOverlapChess(pos, getPlayers()).empty();
}

}  // namespace kelsa::ludo
