#pragma once

#include <ostream>

#include <fmt/core.h>
#include <gmock/gmock.h>

#include "ludo/view/base_marks.h"
#include "ludo/view/board.h"
#include "ludo/view/prop_markers.h"
#include "tests/ludo/match/game_harness.h"

namespace kelsa::ludo {

using test::operation;
using test::seat;
using test::snapshot;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;
using Events = test::GameHarness::Events;

inline void PrintTo(const Pos& pos, std::ostream* out) {
  *out << fmt::format("({}: {}, {})", pos.player_id, pos.x, pos.y);
}

inline std::string dice(int seat_id, int value, std::string_view ext = "") {
  return operation(1, fmt::format(R"("playerId":{},"diceNum":{})", seat_id, value), ext);
}

/// The entry object logs what a controller throws, so no test may leave an error in the log.
class MatchTest : public testing::Test, protected test::GameHarness {
 protected:
  ~MatchTest() override { EXPECT_THAT(log.errors, IsEmpty()); }

  /// Starts a match from its mode and game type, as in "1:3", and its snapshot.
  Events open(const std::string& mode, const std::string& first_snapshot) {
    data("updateGameType:" + mode);
    return play({first_snapshot});
  }

  Events choose(int seat_id, int chess_id) {
    tapChess(seat_id, chess_id);
    return settle();
  }
};

}  // namespace kelsa::ludo
