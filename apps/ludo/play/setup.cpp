/*
 * Deals out the seats of a new match. `newTable` takes the occupied seats from `seatsOf` and walks
 * round from the local seat, while `whoSits`, `colorOf` and the list of names each settle one part
 * of a seat. Nothing is kept between calls.
 */
#include "apps/ludo/play/setup.h"

#include <algorithm>

#include "apps/ludo/referee_board.h"
#include "ludo/rules/utils.h"

namespace kelsa::ludo::play {
namespace {

Who whoSits(int seat, vstype mode) {
  if (mode == GAME_VS_AUDIENCE) return Who::Remote;
  if (seat == kLocalSeat || mode == GAME_VS_LOCAL) return Who::Person;
  return mode == GAME_VS_ONLINE ? Who::Remote : Who::Computer;
}

}  // namespace

// Empty seats count as steps too, so a seat's colour depends on its place and not on how many
// play.
playercolor colorOf(int seat, playercolor local_color, Log& log) {
  playercolor color = local_color;
  for (int at = kLocalSeat; at != seat; at = nextPlayer(at)) color = nextColor(color, log);
  return color;
}

std::string_view colorName(playercolor color) {
  switch (color) {
    case COLOR_GREEN:
      return "Green";
    case COLOR_YELLOW:
      return "Yellow";
    case COLOR_RED:
      return "Red";
    default:
      return "Blue";
  }
}

Table newTable(const Setup& setup, Log& log) {
  Table table{.mode = setup.mode, .game = setup.game};
  auto given = setup.names.begin();
  const std::vector<int> taken = seatsOf(setup.players);
  for (int i = 0, id = kLocalSeat; i < kSeatCount; ++i, id = nextPlayer(id)) {
    if (std::ranges::count(taken, id) == 0) continue;
    Seat& seat = table.seats[id] = {.who = whoSits(id, setup.mode), .color = colorOf(id, setup.color, log)};
    const bool is_user = seat.who == Who::Person && setup.mode != GAME_VS_LOCAL;
    // Only a taken seat uses up a name. An empty one is used up as well, and the default below
    // replaces it.
    if (given != setup.names.end()) seat.name = *given++;
    if (seat.name.empty()) seat.name = is_user ? "You" : colorName(seat.color);
  }
  return table;
}

}  // namespace kelsa::ludo::play
