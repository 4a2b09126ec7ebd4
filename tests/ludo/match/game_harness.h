#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ludo/match/entry_module.h"
#include "ludo/match/logic_controller.h"
#include "ludo/protocol/logic_constants.h"
#include "ludo/rules/match_controller.h"
#include "ludo/view/ludo_game.h"
#include "tests/support/world.h"

namespace kelsa::test {

/// The number of a named code, for JSON written by hand.
template <class Code>
[[nodiscard]] constexpr int code(Code value) {
  return static_cast<int>(value);
}

/// One operation of a host's message. `keys` and `ext` are the insides of JSON objects.
[[nodiscard]] std::string operation(ludo::op code, std::string_view keys = "", std::string_view ext = "");
/// A seat's record: its chessmen from id 1 on, the rest at home. Its server id is 1000 more than the seat;
/// unless `keys` say otherwise, a local player who is not in turn.
[[nodiscard]] std::string seat(int id, const std::vector<ludo::Pos>& chessmen = {},
                               std::string_view keys = "");
/// Keys of a seat, for `seat`. An `ext` comes in a "currentOp", as the server sends it.
[[nodiscard]] std::string status(ludo::playerstatus value, std::string_view ext = "");
[[nodiscard]] std::string role(ludo::userrole value);
[[nodiscard]] std::string snapshot(const std::vector<std::string>& seats, std::string_view keys = "");

/// A prop of a local snapshot or save. Owner 0 is the game; a seat owns its fence.
struct LocalProp {
  ludo::Pos cell;
  ludo::proptype type;
  int owner = 0;
};
/// The "props" key of a local snapshot.
[[nodiscard]] std::string props(const std::vector<LocalProp>& list);
/// How `GameHarness::heard` writes a message that is no operation: a win, the end, a save or a report.
[[nodiscard]] std::string message(int code, std::string_view text = "");

/// The whole game behind its real entry object, with the test as its host and its player.
class GameHarness : public World {
 public:
  using Events = std::vector<std::string>;

  /// A size of 0 leaves it without a window.
  explicit GameHarness(std::uint32_t seed = 1, IVec2 size = {375, 667});

  void data(std::string_view text) { loaded_.entry->OnData(text); }
  /// One message of these operations.
  void send(const std::vector<std::string>& operations);
  /// Runs until nothing has moved for a few frames, and returns what was `heard`.
  Events settle();
  /// Sends and settles.
  Events play(const std::vector<std::string>& operations);
  /// The messages since the last call, without sounds and frame rates. Operations read like "move 3-1 by 4",
  /// other messages as `message` writes them.
  Events heard();

  void tapChess(int seat_id, int chess_id);
  void tapCell(ludo::Pos cell) { tapAt(game.cellPosition(cell)); }
  /// Presses a button of the confirm box that is open at the cell; false when there is none.
  bool answerBox(ludo::Pos cell, bool sure);
  /// The chessmen that wear a ring, as seat and id.
  [[nodiscard]] std::vector<std::pair<int, int>> ringed() const;
  /// Taps one of them at random, if there is any.
  void tapAnyChoice();
  /// Tries to set a fence on a random cell, while cells are highlighted. True when it was confirmed.
  bool tryFence();

  [[nodiscard]] const ludo::MatchController& match() const { return *logic.match(); }
  [[nodiscard]] ludo::Pos position(int seat_id, int chess_id) const;
  /// Names each chessman that is not drawn where the model has it, and each prop or fence of the model that
  /// has no marker. With `exact_props`, also each marker that the model lacks.
  [[nodiscard]] Events screenFaults(bool exact_props = true) const;

  engine::Random chance;  ///< The test's own, apart from the game's.

 private:
  ludo::LoadedGame loaded_ = ludo::loadGame(context);

  void tapAt(Vec2 point);

 public:
  const ludo::LudoGame& game = loaded_.ludogame;
  const ludo::LogicController& logic = loaded_.logic;
};

}  // namespace kelsa::test
