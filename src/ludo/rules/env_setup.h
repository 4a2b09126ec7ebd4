#pragma once

#include <optional>

#include "ludo/rules/chess.h"

namespace kelsa::ludo {

class MatchController;

/// The turn order.
class EnvSetup {
 public:
  struct Setup {
    int first_seat = 0;
    ChessTable chessmen;
  };

  static void init() {}

  /// The next seat clockwise that is taken and has not won, at the latest `curr` itself; seat 3 when there is
  /// no such seat. Nothing without a controller.
  [[nodiscard]] static std::optional<int> moveToNext(const MatchController* controller, int curr);

  /// Seats people at 1, 2 and 3 without a snapshot from the host.
  static Setup setupVs1Computer(MatchController& controller);
};

}  // namespace kelsa::ludo
