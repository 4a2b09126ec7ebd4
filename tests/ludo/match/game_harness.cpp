/*
 * Lets a test act as the host and the player of the whole game. The free functions build a host's
 * JSON as text: seat records and loose keys go into a snapshot, which is itself one operation, and
 * `send` joins operations into a single array message. Frames then run until the game is calm, and
 * the messages it left are drained and turned into short phrases that tests can compare. Taps are
 * aimed at positions asked from the game's own view. A last check compares that view with the
 * model, chessman by chessman and cell by cell.
 */
#include "tests/ludo/match/game_harness.h"

#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "ludo/match/mode_string.h"
#include "ludo/protocol/ludo_app_invoker.h"
#include "ludo/view/animation_chessman.h"
#include "ludo/view/board.h"
#include "ludo/view/prop_markers.h"

namespace kelsa::test {

using namespace ludo;
using nlohmann::json;

namespace {

// Doubled braces print as one, so `"a":1` becomes `{"a":1}` and empty keys give `{}`. Malformed
// keys throw in the parser.
json object(std::string_view keys) {
  return json::parse(fmt::format("{{{}}}", keys));
}

/// How an event names a prop type.
std::string describeProp(std::optional<int> type) {
  switch (static_cast<proptype>(type.value_or(-1))) {
    case PROP_TYPE_ROLL:
      return "a roll prop";
    case PROP_TYPE_SET_DICE:
      return "a dice prop";
    case PROP_TYPE_SET_OBSTACLE:
      return "a fence";
    default:
      return fmt::format("prop {}", type.value_or(-1));
  }
}

std::string describe(const json& record) {
  // The record is const, so `operator[]` cannot add what is missing: `extInfo` and `playerId` must
  // be there in any operation, even one whose phrase does not use them. Only `ext` may be absent.
  const json& info = record["extInfo"];
  const json ext = info.value("ext", json::object());
  const int who = info["playerId"];
  const auto number = [&](const char* key) { return info[key].get<int>(); };
  // Board, x and y in `ext` must be JSON strings, because a number there would make `value` throw.
  const auto text = [&](const char* key) { return ext.value(key, ""); };
  // A missing `fromServer` counts as 0, so such a take-off or move is marked "own ".
  const char* const own = ext.value("fromServer", 0) == 0 ? "own " : "";
  switch (record["operation"].get<op>()) {
    case OP_NOTIFY_ROLLDICE:
      return fmt::format("roll {}", who);
    case OP_SHOW_DICE:
      return fmt::format("dice {}: {}", who, number("diceNum"));
    case OP_TAKEOFF_CHESS:
      return fmt::format("{}take-off {}-{}", own, who, number("chessId"));
    case OP_MOVE_CHESS:
      // Chessman 0 means that nothing moved, so the step is not read.
      if (number("chessId") == 0) return "no move";
      return fmt::format("{}move {}-{} by {}", own, who, number("chessId"), number("step"));
    case OP_BACKTO_ORIGINAL:
      return fmt::format("captures {}-{} of {}", who, number("chessId"), number("oriPlayerId"));
    case OP_USE_TOOL:
      return fmt::format("fence {} on {} {} {}", who, text("board"), text("x"), text("y"));
    case OP_PICK_TOOL:
      return fmt::format("lands on {}", describeProp(number("type")));
    case OP_PLAYER_ROLL_NUM_STATUS:
      // Here `step` is a string, unlike the number that OP_MOVE_CHESS carries under the same key.
      return fmt::format("{} wishes for {}", who, info.value("step", ""));
    case OP_PLAY_Animate:
      if (info["type"] == MOVE_BACK) return fmt::format("{} hits {}", who, text("moveBackPlayId"));
      return fmt::format("{} gets {}", who, describeProp(readCode(text("propType"))));
    case OP_PLACE_TOOL:
      return fmt::format("{} picks a cell", who);
    default:
      // An operation without a phrase is shown in full, so it stands out in a failed comparison
      // instead of vanishing.
      return record.dump();
  }
}

/// The type of prop that the model has on a cell.
std::optional<proptype> propOn(const MatchController& match, Pos cell) {
  // The fence is asked for first, so a cell with both a fence and a prop counts as fenced.
  return match.hasFence(cell) ? PROP_TYPE_SET_OBSTACLE : match.props_Infos.getProp(cell);
}

}  // namespace

std::string operation(op code, std::string_view keys, std::string_view ext) {
  json info = object(keys);
  // Without `ext` the key is left out altogether, not sent as an empty object.
  if (!ext.empty()) info["ext"] = object(ext);
  return json{{"operation", code}, {"extInfo", info}}.dump();
}

std::string seat(int id, const std::vector<Pos>& chessmen, std::string_view keys) {
  json record{{"playerId", id},
              {"oriPlayerId", 1000 + id},
              {"playerType", GAME_ROLE_LOCAL_PLAYER},
              {"status", PLAYER_INGAMEING}};
  // Fills up to kChessCount: `seat(3, {{3, 1, 4}})` puts chessman 1 on 3 1 4 and the others at
  // home. Positions beyond kChessCount are ignored.
  for (int i = 0; i < kChessCount; ++i) {
    const Pos pos = i < std::ssize(chessmen) ? chessmen[i] : Pos(id, kHome);
    record["chesses"].push_back({{"chessId", i + 1}, {"boardId", pos.player_id}, {"x", pos.x}, {"y", pos.y}});
  }
  // This comes last so that the keys override the defaults, as `status(PLAYER_IN_TURN)` does. The
  // merge is shallow: a "chesses" key would replace the whole list.
  record.update(object(keys));
  return record.dump();
}

std::string status(playerstatus value, std::string_view ext) {
  if (ext.empty()) return fmt::format(R"("status":{})", code(value));
  return fmt::format(R"("status":{},"currentOp":{{"extInfo":{{"ext":{{{}}}}}}})", code(value), ext);
}

std::string role(userrole value) {
  return fmt::format(R"("playerType":{})", code(value));
}

std::string snapshot(const std::vector<std::string>& seats, std::string_view keys) {
  // The comma is written only when keys follow, since a trailing one would not parse.
  return operation(OP_REFRESH_GAME, fmt::format(R"("playerInfos":[{}]{}{})", fmt::join(seats, ","),
                                                keys.empty() ? "" : ",", keys));
}

std::string props(const std::vector<LocalProp>& list) {
  // Starting from an array makes an empty list print as `[]` rather than `null`.
  json records = json::array();
  for (const auto& [cell, type, owner] : list) {
    records.push_back(
        {{"board", cell.player_id}, {"x", cell.x}, {"y", cell.y}, {"type", type}, {"owner", owner}});
  }
  return fmt::format(R"("props":{})", records.dump());
}

std::string message(int code, std::string_view text) {
  return fmt::format("code {}: {}", code, text);
}

GameHarness::GameHarness(std::uint32_t seed, IVec2 size) : World({.seed = seed}), chance(seed) {
  // The World base is complete by now, and `loaded_` was made from its context. The entry is
  // initialized before it gets a size and is resumed last.
  loaded_.entry->Initialize();
  resize(size);
  loaded_.entry->OnResume();
}

void GameHarness::send(const std::vector<std::string>& operations) {
  data(fmt::format("[{}]", fmt::join(operations, ",")));
}

GameHarness::Events GameHarness::settle() {
  // Calm means 15 frames in a row without animation, 1.5 seconds, so a shorter pause between two
  // animations does not end the wait. The cap of 1000 frames, 100 seconds, returns even if
  // something never stops moving.
  for (int calm = 0, frames = 0; calm < 15 && frames < 1000; ++frames) {
    runFrames(1, 0.1);
    calm = game.isAnimating() ? 0 : calm + 1;
  }
  return heard();
}

GameHarness::Events GameHarness::play(const std::vector<std::string>& operations) {
  send(operations);
  return settle();
}

GameHarness::Events GameHarness::heard() {
  Events events;
  // The exchange empties the host's list first, so a message is heard once only.
  for (const auto& [code, text] : std::exchange(host.messages, {})) {
    if (code == SUB_SEND_JSON_OP) {
      const json message = json::parse(text);
      for (const json& record : message.is_array() ? message : json::array({message}))
        events.push_back(describe(record));
    } else if (code < SUB_SEND_JSON_FPS || code == SUB_SEND_SAVE_GAME) {
      // Here `message` is the function again; the JSON variable of that name ended with the branch
      // above.
      events.push_back(message(code, text));
    }
  }
  return events;
}

void GameHarness::tapAt(Vec2 point) {
  // A point counts from the middle of the screen with y upwards, a tap from a corner with y
  // downwards. At 375 by 667, (10, 20) becomes (197.5, 313.5).
  tap(Vec2(engine.GetResolution()) / 2.0F + Vec2(point.x, -point.y));
  runFrames(1);
}

void GameHarness::tapChess(int seat_id, int chess_id) {
  // The chessman must be on screen, because `findChess` may return null.
  tapAt(game.findChess(seat_id, chess_id)->position());
}

bool GameHarness::answerBox(Pos cell, bool sure) {
  const AlertClick wanted{cell, sure ? AlertButton::Sure : AlertButton::Cancel};
  for (int x = -100; x <= 100; x += 10) {
    for (const int y : {-50, 50}) {
      // Searches a grid around the cell, 21 offsets across and two in height, scaled like the
      // board. The points one unit to either side must hit the same button, which keeps the tap
      // off its edge.
      const Vec2 point = game.cellPosition(cell) + Vec2(x, y) * game.ludodefined.globalscale;
      if (game.board().GetClickedAlert(point + Vec2(1, 0)) != wanted) continue;
      if (game.board().GetClickedAlert(point - Vec2(1, 0)) != wanted) continue;
      tapAt(point);
      return true;
    }
  }
  return false;
}

std::vector<std::pair<int, int>> GameHarness::ringed() const {
  std::vector<std::pair<int, int>> found;
  for (int seat_id = 1; seat_id <= kSeatCount; ++seat_id) {
    for (int id = 1; id <= kChessCount; ++id) {
      const AnimationChessman* chess = game.findChess(seat_id, id);
      if (chess != nullptr && chess->stage() == CM_SELECT) found.emplace_back(seat_id, id);
    }
  }
  return found;
}

void GameHarness::tapAnyChoice() {
  const auto choices = ringed();
  if (choices.empty()) return;
  // Both bounds are included, so three choices draw 0 to 2. The list is ordered by seat and id,
  // which keeps a seeded run repeatable.
  const auto [seat_id, id] = choices[chance.between(0, static_cast<int>(choices.size()) - 1)];
  tapChess(seat_id, id);
}

bool GameHarness::tryFence() {
  if (game.board().highlightCount() == 0) return false;
  // The cell may be one that takes no fence; then no box opens and the caller has to try again.
  // Braces fix the order of the three draws.
  const Pos cell{chance.between(1, kSeatCount), chance.between(1, kRows), chance.between(1, kColumns)};
  tapCell(cell);
  // Three boxes in four are confirmed. A cancelled one also returns false.
  const bool sure = chance.between(1, 4) > 1;
  return answerBox(cell, sure) && sure;
}

Pos GameHarness::position(int seat_id, int chess_id) const {
  return match().findPlayer(seat_id)->getBoardPos(chess_id);
}

GameHarness::Events GameHarness::screenFaults(bool exact_props) const {
  Events faults;
  for (const auto& [seat_id, player] : match().getPlayers()) {
    if (player->isleave()) continue;
    for (const Chess& chess : player->chess) {
      // In a stack a chessman stands off the middle, but never as far as the next cell.
      const bool spread =
          Ruler::getOverlapChess(chess.getBoardPos(), match().getPlayers()).size() > 1 && !chess.isNotMoved();
      // The wide slack is for stacks and finished chessmen; one that stands alone must be within
      // 0.1 units of its place.
      const float slack = (spread || chess.isFinished() ? 40.0F : 0.1F) * game.ludodefined.globalscale;
      const AnimationChessman* drawn = game.findChess(seat_id, chess.chess_id);
      if (!drawn ||
          glm::distance(drawn->position(), game.cellPosition(chess.getBoardPos(), chess.chess_id)) > slack) {
        faults.push_back(fmt::format("chessman {}-{}", seat_id, chess.chess_id));
      }
    }
  }
  for (int i = 0; i < kSeatCount * kRows * kColumns; ++i) {
    // Counts columns fastest, then rows, then boards: `i == kColumns` gives board 1, row 2, column
    // 1.
    const Pos cell{i / (kRows * kColumns) + 1, i / kColumns % kRows + 1, i % kColumns + 1};
    const Props* marker = game.props().shownOn(cell);
    const std::optional<proptype> held = propOn(match(), cell);
    // A held prop needs a marker of its own type. Where nothing is held, a marker is a fault only
    // with `exact_props`.
    if (held ? !marker || marker->type != held : marker && exact_props) {
      faults.push_back(fmt::format("prop on {} {} {}", cell.player_id, cell.x, cell.y));
    }
  }
  return faults;
}

}  // namespace kelsa::test
