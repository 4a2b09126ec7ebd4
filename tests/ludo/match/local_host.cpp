/*
 * Plays a match by answering what the harness hears. Each step runs one frame, updates its state
 * from the events, and then takes at most one action: go on placing a fence, begin one, roll, or
 * tap a chessman. A request to roll stays pending while a fence is placed, so the die is thrown
 * afterwards.
 */
#include "tests/ludo/match/local_host.h"

#include <fmt/core.h>

#include "ludo/match/mode_string.h"
#include "ludo/protocol/ludo_app_invoker.h"

namespace kelsa::test {

using namespace ludo;

void LocalHost::start(gametype game, int seats, bool all_people) {
  std::vector<std::string> records{seat(kLocalSeat, {}, status(PLAYER_IN_TURN))};
  // With seat 3 already in, 2, 3 and 4 seats give 3-2, 3-2-1 and 3-2-1-4.
  for (const int id : {2, 1, 4}) {
    if (std::ssize(records) < seats)
      records.push_back(seat(id, {}, all_people ? "" : role(GAME_ROLE_COMPUTER)));
  }
  table_.data(modeString(all_people ? GAME_VS_LOCAL : GAME_VS_COMPUTER, game));
  table_.send({snapshot(records)});
}

bool LocalHost::step(double seconds) {
  table_.runFrames(1, seconds);
  ++frames;
  for (const std::string& event : table_.heard()) hear(event);
  if (placing_) {
    // A bad cell or a cancelled box leaves `placing_` set, so the next frame tries again.
    placing_ = !table_.tryFence();
    if (!placing_) ++fences_set;
  } else if (asked_ != 0 && fences_held_[asked_] > 0) {
    --fences_held_[asked_];
    placing_ = true;
    table_.send({operation(OP_USE_TOOL,
                           fmt::format(R"("playerId":{},"type":{})", asked_, code(PROP_TYPE_SET_OBSTACLE)))});
  } else if (asked_ != 0) {
    table_.send({operation(
        OP_SHOW_DICE, fmt::format(R"("playerId":{},"diceNum":{})", asked_, table_.chance.between(1, kSix)))});
    asked_ = 0;
  } else {
    table_.tapAnyChoice();
  }
  return !over_;
}

bool LocalHost::playToEnd(double seconds_each) {
  constexpr int kFarTooManyFrames = 500'000;
  while (step(seconds_each)) {
    if (frames > kFarTooManyFrames) return false;
  }
  return true;
}

void LocalHost::hear(const std::string& event) {
  if (event.starts_with("roll ")) {
    // The last character is enough, as seats have one digit.
    asked_ = event.back() - '0';
    if (on_asked) on_asked();
  }
  if (event.ends_with("gets a fence")) ++fences_held_[event.front() - '0'];
  if (event.starts_with(message(SUB_SEND_JSON_WIN))) winners.push_back(event.back() - '0');
  if (event.starts_with("code -")) ++reports;
  if (event == message(SUB_SEND_JSON_GAMEOVER)) over_ = true;
}

}  // namespace kelsa::test
