// A local match: the props of a magic match, and the fences that seats place.

#include <algorithm>

#include <fmt/core.h>

#include "engine/core/core.h"
#include "ludo/match/controller.h"
#include "ludo/match/prop_placement.h"

namespace kelsa::ludo {
namespace {

/// The last seven digits backwards, so that neighbouring seconds give distant seeds.
std::int64_t seedFromTime(std::int64_t seconds) {
  // For 1234567890 the reversed text starts with 0987654, which gives the seed 987654; one second
  // later it starts with 1987654, which gives 1987654.
  std::string digits = std::to_string(seconds);
  std::ranges::reverse(digits);
  return std::stoll(digits.substr(0, 7));
}

}  // namespace

void Controller::initProps() {
  // An absent game type also differs from GAME_MAGIC, so it returns here too.
  if (gametype_ != GAME_MAGIC) return;
  // Must come before the first addProp, which draws its cell from this generator.
  core_.random.seed(seedFromTime(core_.clock.wallTime()));
  for (const proptype type : kStartProps) addProp(type, true);
}

void Controller::addProp(proptype propId, bool isFirst) {
  // If no cell is found the prop is dropped with a warning, and nothing tries again later.
  if (const std::optional<Pos> pos = findPropCell(*this, core_.random, isFirst)) return layProp(propId, *pos);
  log.WARNING(fmt::format("addProp: no board has room for a prop of type {}", static_cast<int>(propId)));
}

void Controller::checkPropGet(Pos pos) {
  const std::optional<proptype> type = pickUpProp(pos);
  if (!type) return;
  // Each prop picked up is replaced by one of the same type, so the mix on the boards holds as
  // long as there is room.
  addProp(*type);
  // The host keeps the other types for the seat.
  if (type == PROP_TYPE_ROLL) ruler.addDice("get prop roll again");
}

void Controller::handleOpeartionUseProp() {
  fence_owner_ = current_gamer_id;
  fence_choice_.begin();
}

void Controller::onSelectPath(int board_id, int x, int y) {
  // The host hears of the placement only if the pick is accepted. The owner's side of the table,
  // not that of the seat now in turn, is passed along.
  if (fence_owner_ && fence_choice_.pick({board_id, x, y}, isUpperSeat(*fence_owner_))) {
    msgsender_.sendPlayPlaceToolMsg(*fence_owner_, PROP_TYPE_SET_OBSTACLE);
  }
}

void Controller::onPropsConfirm(int board_id, int x, int y, int rst) {
  const Pos cell(board_id, x, y);
  // Nothing is recorded, reported or drawn unless fence_choice_ accepts the answer for this cell.
  if (!fence_owner_ || !fence_choice_.answer(cell, rst)) return;
  addPlayerProp(*fence_owner_, PROP_TYPE_SET_OBSTACLE, cell);
  sendPlayerUsePropMessage(*fence_owner_, PROP_TYPE_SET_OBSTACLE, cell);
  showFence(cell);
}

void Controller::sendPlayerUsePropMessage(int owner, proptype propId, Pos pos) const {
  if (const Player* player = findPlayer(owner)) {
    msgsender_.sendUsePropMsg(owner, player->ori_player_id, propId, pos);
  }
}

void Controller::addPlayerProp(int playerId, proptype propId, Pos pos) {
  // The seat's list is created by its first prop.
  gamerProp[playerId].addProp(pos, propId);
}

void Controller::clearPlayerProp(int playerId, proptype propId) {
  PropsInfos& fences = gamerProp[playerId];
  // The drawing goes first, because the cells are read from the list that is emptied next. propId
  // only tells the drawer what to clear; the list loses its entries of every type.
  for (const Prop& fence : fences.props_Infos) drawer_.clearProps(propId, fence.pos);
  fences.clearProps();
}

}  // namespace kelsa::ludo
