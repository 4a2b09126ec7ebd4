#pragma once

#include <ostream>

#include <fmt/core.h>
#include <gmock/gmock.h>

#include "ludo/match/mode_string.h"
#include "ludo/protocol/ludo_app_invoker.h"
#include "ludo/protocol/msg_sender.h"
#include "ludo/view/base_marks.h"
#include "ludo/view/board.h"
#include "ludo/view/prop_markers.h"
#include "tests/ludo/match/game_harness.h"

namespace kelsa::ludo {

using test::code;
using test::message;
using test::operation;
using test::props;
using test::role;
using test::seat;
using test::snapshot;
using test::status;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;
using Events = test::GameHarness::Events;

inline void PrintTo(const Pos& pos, std::ostream* out) {
  *out << fmt::format("({}: {}, {})", pos.player_id, pos.x, pos.y);
}

inline std::string dice(int seat_id, int value, std::string_view ext = "") {
  return operation(OP_SHOW_DICE, fmt::format(R"("playerId":{},"diceNum":{})", seat_id, value), ext);
}

/// The entry object logs what a controller throws, so no test may leave an error in the log.
class MatchTest : public testing::Test, protected test::GameHarness {
 protected:
  ~MatchTest() override { EXPECT_THAT(log.errors, IsEmpty()); }

  /// Starts a match from its mode, its game type and its snapshot.
  Events open(vstype mode, gametype game, const std::string& first_snapshot) {
    data(modeString(mode, game));
    return play({first_snapshot});
  }

  Events choose(int seat_id, int chess_id) {
    tapChess(seat_id, chess_id);
    return settle();
  }
};

}  // namespace kelsa::ludo
