/*
 * Plays whole matches between the referee and the game, joined by a line that a test supplies and
 * may spoil. On each step the referee's texts go through that line to the game, the game runs a
 * frame, a simulated person acts, and the game's messages return to the referee. At the end both
 * sides must agree on every piece and rank. One group of tests uses a faithful line and a line
 * that loses, repeats or delays texts; another feeds the game randomly damaged messages and then
 * expects a good match to work.
 */
#include "apps/ludo/referee.h"

#include <nlohmann/json.hpp>

#include "ludo/match/server_match.h"
#include "tests/ludo/match/local_host.h"
#include "tests/ludo/match/match_test.h"

namespace kelsa::ludo {
namespace {

using nlohmann::json;

// The game gets long frames, to be quick. A walk still takes a frame for each cell, so the referee gets
// shorter ones, or it would lose patience.
constexpr double kFrame = 0.25;
constexpr double kRefereeFrame = 0.1;

/// The referee and the game, with a person at seat 3 and a line between them that a test may spoil.
class RefereedMatch : public MatchTest {
 protected:
  using Line = std::function<void(const std::string& text)>;

  // Messages left over from earlier play are dropped first, or the new referee would be told about
  // a match it does not know.
  void begin(const RefereeSettings& settings) {
    host.messages.clear();
    referee.emplace(log, settings);
  }

  // The referee advances by 0.1 seconds and the game by 0.25, so the game has two and a half times
  // as long for its animations.
  void step(const Line& line) {
    for (const std::string& text : referee->update(kRefereeFrame)) line(text);
    runFrames(1, kFrame);
    actAsPerson();
    // The exchange empties the queue before the loop, so a message that arrives during the loop
    // waits for the next step. Negative codes are the game's reports and are counted, but every
    // message is passed on.
    for (const auto& [code, text] : std::exchange(host.messages, {})) {
      if (code < 0) ++reports[code];
      referee->onGameMessage(code, text);
    }
    log.lines.clear();
  }

  // Runs on each step without asking whose turn it is, so the referee also hears from the person
  // at the wrong moment.
  void actAsPerson() {
    if (referee->isPlacingFence()) {
      if (tryFence()) {
        ++fences_set;
      } else if (chance.between(1, 20) == 1) {
        // If no fence could be set, the person mostly tries again on the next step. The occasional
        // roll keeps a match from hanging where no cell will do.
        referee->roll();
      }
    } else if (referee->heldProps(PROP_TYPE_SET_OBSTACLE) > 0) {
      referee->useFence();
    } else {
      // With a dice prop in hand the person asks for a 5, otherwise for an ordinary roll.
      referee->roll(referee->heldProps(PROP_TYPE_SET_DICE) > 0 ? std::optional(5) : std::nullopt);
    }
    tapAnyChoice();
  }

  void playToEnd(const Line& line) {
    for (int frames = 0; !referee->isOver(); ++frames) {
      ASSERT_LT(frames, 60'000) << "the match has stalled";
      step(line);
    }
    // Forty more steps give the game ten seconds of its own time to finish what is still moving
    // before the two sides are compared.
    for (int i = 0; i < 40; ++i) step(line);
    // The cast to a reference throws if the match is of another kind, so this function suits just
    // the modes that run a ServerMatch.
    EXPECT_TRUE(dynamic_cast<const ServerMatch&>(match()).isIdle());
    EXPECT_THAT(misplaced(), IsEmpty());
    // Winners are listed in the order they finished, so the first must carry rank 1 in the game,
    // the second rank 2 and so on.
    for (int rank = 1; const int winner : referee->board().winners())
      EXPECT_EQ(game.marks().rankOf(winner), rank++);
  }

  /// Where the game differs from the referee, or its screen from its model.
  [[nodiscard]] Events misplaced() const {
    // An audience shows props that its model does not hold.
    Events faults = screenFaults(logic.vs_type() == GAME_VS_ONLINE);
    for (const auto& [id, player] : referee->board().getPlayers()) {
      for (const Chess& chess : player->chess) {
        // A fault such as "model 3-1" names player 3 and piece 1.
        if (position(id, chess.chess_id) != chess.getBoardPos())
          faults.push_back(fmt::format("model {}-{}", id, chess.chess_id));
      }
    }
    return faults;
  }

  std::optional<Referee> referee;
  std::map<int, int> reports;
  int fences_set = 0;
};

class WholeRefereedMatch : public RefereedMatch,
                           public testing::WithParamInterface<std::tuple<vstype, gametype, int>> {
 protected:
  WholeRefereedMatch() {
    const auto [mode, type, players] = GetParam();
    // The fixed seed lets a failure be repeated.
    begin({.mode = mode, .game = type, .players = players, .seed = 7, .beat = 0});
  }
};

TEST_P(WholeRefereedMatch, AFaithfulStreamNeedsNoReportAndNoRescue) {
  const auto [mode, type, players] = GetParam();
  int snapshots = 0;
  playToEnd([&](const std::string& text) {
    // A text that closes with operation 6 is counted as a snapshot.
    snapshots += text.ends_with(R"("operation":6}])") ? 1 : 0;
    data(text);
  });
  EXPECT_THAT(reports, IsEmpty());
  // A quick match ends with its first winner. Otherwise play goes on until one player is left, so
  // four players give three winners.
  EXPECT_EQ(std::ssize(referee->board().winners()), type == GAME_QUICK ? 1 : players - 1);
  // Fences must have been set in online magic matches and in no others, which proves that the
  // person's part was really exercised.
  EXPECT_EQ(fences_set > 0, type == GAME_MAGIC && mode == GAME_VS_ONLINE);
  // Beyond the first and the last, only barriers call for one.
  if (type != GAME_QUICK) {
    EXPECT_EQ(snapshots, 2);
  }
}

TEST_P(WholeRefereedMatch, ASpoiltStreamIsReportedAndEndsOnTheRefereesPosition) {
  std::vector<std::string> held_up;
  playToEnd([&](const std::string& text) {
    // Nothing can tell the referee that the mode string or its last words were lost.
    const bool safe = !text.starts_with('[') || referee->board().isDecided();
    // Out of twenty values, 1 loses the text, 2 doubles it, 3 sends it twelve times and 4 holds it
    // back; the rest let it through. A text held back goes out in order with the next one that is
    // delivered. If 4 is followed by 9, both arrive together, the older first. Texts marked safe
    // get 0, so they also release whatever is waiting.
    const int luck = safe ? 0 : chance.between(1, 20);
    if (luck == 1) return;
    held_up.insert(held_up.end(), luck == 2 ? 2 : luck == 3 ? 12 : 1, text);
    if (luck == 4) return;
    for (const std::string& due : std::exchange(held_up, {})) data(due);
  });
  // Either report shows that the game noticed a gap, and which one comes first depends on what was
  // lost, so they are added up.
  EXPECT_GT(reports[kReportNeedRefresh] + reports[kReportAlreadyTakenOff], 0);
  EXPECT_GT(reports[kReportOverflow], 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, WholeRefereedMatch,
                         testing::Values(std::tuple(GAME_VS_ONLINE, GAME_CLASSIC_V2, 2),
                                         std::tuple(GAME_VS_ONLINE, GAME_MAGIC, 4),
                                         std::tuple(GAME_VS_ONLINE, GAME_QUICK, 3),
                                         std::tuple(GAME_VS_AUDIENCE, GAME_CLASSIC_V2, 3),
                                         std::tuple(GAME_VS_AUDIENCE, GAME_MAGIC, 2),
                                         std::tuple(GAME_VS_AUDIENCE, GAME_QUICK, 4)));

/// Real messages of every kind, damaged at random, with taps anywhere in between.
class MutatedStream : public RefereedMatch, public testing::WithParamInterface<vstype> {
 protected:
  // Returns a reference into the list, so that mutate() can overwrite the chosen part in place.
  // The list must not be empty.
  template <class List>
  auto& anyOf(List& list) {
    return list[chance.between(0, static_cast<int>(std::size(list)) - 1)];
  }

  // Gathers the value itself and everything nested in it. For an object the loop visits the values
  // and not the keys, so damage never renames a key.
  void collect(json& value, std::vector<json*>& parts) {
    parts.push_back(&value);
    if (!value.is_structured()) return;
    for (json& part : value) collect(part, parts);
  }

  // The text must be valid JSON, which is why samples() keeps just those that start with a
  // bracket.
  std::string mutate(const std::string& text) {
    json message = json::parse(text);
    for (int changes = chance.between(0, 3); changes > 0; --changes) {
      // Collected afresh for every change, because replacing a part destroys its children and
      // leaves pointers to them dangling.
      std::vector<json*> parts;
      collect(message, parts);
      *anyOf(parts) = chance.between(0, 2) > 0 ? json(chance.between(-1, 7)) : anyOf(oddities_);
    }
    const std::string damaged = message.dump();
    // About one text in thirty is cut in half, so that the game also meets broken JSON.
    return chance.between(1, 30) == 1 ? damaged.substr(0, damaged.size() / 2) : damaged;
  }

  /// What a referee says in some turns of a magic match, and what only other hosts say.
  std::vector<std::string> samples() {
    std::vector<std::string> texts;
    begin({.game = GAME_MAGIC, .beat = 0});
    for (int i = 0; i < 1500; ++i) {
      // Asks for a refresh every 40 steps, as a game that lost track would, to bring its answers
      // into the samples too.
      if (i % 40 == 0) referee->onGameMessage(kReportNeedRefresh, "");
      step([&](const std::string& text) {
        if (text.starts_with('[')) texts.push_back(text);
        data(text);
      });
    }
    const std::string saved = snapshot(
        {seat(1, {{1, 2, 6}, {3, 1, 4}}, R"("playerType":0,"ranking":0)"),
         seat(2, {{3, 1, 5}}, R"("status":2)"),
         seat(3, {{3, 1, 3}}, R"("status":3,"sixNumber":1,"currentOp":{"operation":1,"dicenum":1})")},
        R"("props":[{"board":3,"x":1,"y":6,"type":3,"owner":1},{"board":3,"x":1,"y":4,"type":1,"owner":0}])");
    for (const std::string& other :
         {saved, operation(100), operation(103), operation(105), operation(5, R"("playerId":4)"),
          operation(7, R"("playerId":3,"type":3)", R"("board":-1,"x":-1,"y":-1)"),
          operation(106, R"("playerId":1,"name":"%s")", R"("name":"%n")")}) {
      // Ten copies of each handmade text keep them from being drowned out by the many recorded
      // ones.
      texts.insert(texts.end(), 10, '[' + other + ']');
    }
    return texts;
  }

 private:
  // Among these are values of the wrong type, empty and nested lists, and numbers beyond the
  // 32-bit range.
  const json oddities_ =
      json::parse(R"([null, true, "", "1", "0", 1.5, -2147483649, 1e18, [], {}, [[]], 100, 103])");
};

TEST_P(MutatedStream, DoesNoHarmAndAGoodMatchPlaysAfterwards) {
  // Samples are recorded before debug output is switched on and captured.
  const std::vector<std::string> texts = samples();
  log.is_debug = true;
  testing::internal::CaptureStdout();
  for (int type = 1; type <= 5; ++type) {
    data(fmt::format("updateGameType:{}:{}", static_cast<int>(GetParam()), type));
    for (int i = 0; i < 200; ++i) {
      data(mutate(anyOf(texts)));
      tap({chance.between(0, 375), chance.between(140, 530)});
      runFrames(chance.between(1, 3), 0.1);
      if (chance.between(0, 3) == 0) tapAnyChoice();
      log.lines.clear();
    }
    // After the damage, a run of intact messages must bring the game to rest whatever state it was
    // left in.
    for (int i = 0; i < 12; ++i) play({operation(103)});
    EXPECT_FALSE(game.isAnimating());
    if (const auto* server = dynamic_cast<const ServerMatch*>(&match())) {
      EXPECT_TRUE(server->isIdle());
    }
    EXPECT_THAT(screenFaults(), testing::Each(testing::StartsWith("prop"))) << "game type " << type;
  }
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "a debug line has a wrong format";
  log.is_debug = false;

  if (GetParam() == GAME_VS_LOCAL) {
    test::LocalHost local(*this);
    local.start(GAME_QUICK, 2, false);
    EXPECT_TRUE(local.playToEnd(0.5));
  } else {
    // Recording the samples already counted reports, and begin() does not clear them.
    reports.clear();
    begin({.mode = GetParam(), .game = GAME_QUICK, .players = 2, .beat = 0});
    playToEnd([&](const std::string& text) { data(text); });
    EXPECT_THAT(reports, IsEmpty());
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, MutatedStream,
                         testing::Values(GAME_VS_LOCAL, GAME_VS_ONLINE, GAME_VS_AUDIENCE));

}  // namespace
}  // namespace kelsa::ludo
