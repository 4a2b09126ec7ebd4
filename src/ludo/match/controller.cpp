// A local match: the host's messages and the dice.

#include "ludo/match/controller.h"

#include <fmt/core.h>

#include "framework/context.h"
#include "ludo/match/overloaded.h"
#include "ludo/rules/env_setup.h"
#include "ludo/view/ludo_game.h"

namespace kelsa::ludo {

Controller::Controller(LudoGame& game, std::optional<gametype> game_type)
    : DrawnMatch(game, GAME_VS_LOCAL), core_(game.context.core), gametype_(game_type) {}

// The props are laid before any snapshot arrives, and the closing onUpdate takes the first step at
// once instead of waiting for the next frame.
void Controller::start() {
  EnvSetup::init();
  DrawnMatch::start();
  initProps();
  onUpdate();
}

void Controller::OnData(std::string_view text) {
  log.LOG(fmt::format("[JSON-TEST]Controller OnData json:{}", text));
  const auto operations = readOperations(text, GAME_VS_LOCAL, log);
  if (!operations) return log.debug_log("OnData json can't decode ");
  // Each label costs the host a picture, so only the name that a seat ends with is drawn.
  std::map<int, std::string> names;
  for (const Operation& operation : *operations) receive(operation, names);
  for (const auto& [seat, name] : names) drawer_.showPlayerName(seat, name, isUpperSeat(seat));
}

// Snapshots, cancellations, saves and names take effect at once, even in the middle of a turn.
// Everything else, such as a roll or the use of a tool, is queued until the seat in turn waits for
// its dice.
void Controller::receive(const Operation& operation, std::map<int, std::string>& names) {
  std::visit(Overloaded{[&](const LocalSnapshot& snapshot) { refreshUI(snapshot); },
                        [&](const incoming::CancelSetTool&) { fence_choice_.cancel(); },
                        [&](const incoming::SaveGame&) { handleOpeartionSaveGame(); },
                        [&](const incoming::ShowName& show) { names[show.playerId] = show.name; },
                        [&](const auto&) {
                          // A name operation whose body is not a ShowName also lands here; it is
                          // dropped rather than queued.
                          if (operation.operation != OP_SHOW_NAME) opeartion_queue_.enQueue(operation);
                        }},
             operation.body);
}

void Controller::handleOpeartion(const Operation& operation) {
  if (const auto* dice = std::get_if<incoming::ShowDice>(&operation.body)) {
    OnDatasetDiceNum(dice->playerId, dice->diceNum, true);
  }
  // This goes by the operation code, not by the result above: picking a fence cell ends even if
  // the roll was refused because it was meant for another seat.
  if (operation.operation == OP_SHOW_DICE) fence_choice_.stopPicking();
  if (std::holds_alternative<incoming::UseTool>(operation.body)) handleOpeartionUseProp();
}

// Callers must have set current_gamer_id first, as restoreTurn does, because a roll for any other
// seat is refused. With seat 2 in turn, a roll for seat 3 is logged and changes nothing.
bool Controller::OnDatasetDiceNum(int player_id, int dice_Num, bool upload_state_flag) {
  if (dice_Num < 1 || dice_Num > kSix) return false;
  BaseGamer* gamer = findGamer(current_gamer_id);
  if (gamer == nullptr || player_id != current_gamer_id) {
    log.debug_log("OnDatasetDiceNum player_id is %d, in turn is %d", player_id, current_gamer_id.value_or(0));
    return false;
  }
  gamer->setDiceNum(dice_Num);
  // A nonzero result is the value that the player's rules ask for. It is only reported to the
  // host; the gamer keeps dice_Num.
  if (const int wanted = gamer->player.checkRollPointRules(dice_Num); wanted != 0) {
    msgsender_.sendPlayerRollNumber(player_id, gamer->player.ori_player_id, wanted);
  }
  // Without the flag the value is stored but the gamer's state does not advance.
  if (upload_state_flag) gamer->onDiceAnimateStop();
  return true;
}

void Controller::onDiceSelected(int dice_num) {
  // The id comes from the seat in turn itself, so only a value outside the die's range can still
  // be refused.
  if (const BaseGamer* gamer = gamerAwaitingDice()) OnDatasetDiceNum(gamer->player.player_id, dice_num, true);
}

void Controller::onDiceClick() {
  if (BaseGamer* gamer = gamerAwaitingDice()) gamer->clickedDice();
}

void Controller::onDiceAnimateFinish() {
  // The state check makes a late or repeated animation end harmless: once the gamer has moved on,
  // gamerIn gives null.
  if (BaseGamer* gamer = gamerIn(BaseGamer::state_wait_dice_animate)) gamer->onDiceAnimateStop();
}

BaseGamer* Controller::gamerIn(BaseGamer::State state) const {
  BaseGamer* gamer = findGamer(current_gamer_id);
  return gamer != nullptr && gamer->state() == state ? gamer : nullptr;
}

// Null has two causes: no seat is in turn, which passes silently, or the seat is in another state,
// which is logged. Callers simply ignore the input in both cases.
BaseGamer* Controller::gamerAwaitingDice() const {
  BaseGamer* gamer = findGamer(current_gamer_id);
  if (gamer == nullptr || gamer->state() == BaseGamer::state_wait_dice) return gamer;
  log.debug_log("onDiceClick, but current state:%d", gamer->state());
  return nullptr;
}

}  // namespace kelsa::ludo
