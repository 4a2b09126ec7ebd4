#pragma once

#include "ludo/rules/base_gamer.h"

namespace kelsa::ludo {

/// A seat that the computer plays. The host rolls for it as for every seat.
class AiGamer final : public BaseGamer {
 public:
  AiGamer(const Player& seated, MatchController& controller)
      : BaseGamer(seated, controller, GAME_ROLE_COMPUTER) {}

  void startToPlay() override;
  /// Chooses a chessman and clicks it through the controller before it returns. In order of preference: take
  /// off, capture, finish, enter the home column, reach a safe cell, join an own chessman, move the farthest.
  void onDiceNumValid(int dice_num) override;
};

}  // namespace kelsa::ludo
