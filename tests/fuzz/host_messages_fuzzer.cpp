// Host messages in one match mode, with frames between them. An input is the game type in its first byte,
// then one message a line; a line "tap x y" presses the screen at that pixel instead. Bad messages are the
// host's fault and are only logged; an exception that escapes the game is ours.

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "ludo/match/mode_string.h"
#include "tests/fuzz/fuzzing.h"
#include "tests/ludo/match/game_harness.h"

namespace kelsa::test {
namespace {

constexpr int kFramesBetween = 4;
constexpr int kFramesAfter = 60;
/// How the frame's guards log what a callback threw.
constexpr std::string_view kGuards[] = {
    "OnData failed: ",          "Update failed: ",         "touch callback failed: ",
    "update callback failed: ", "timer callback failed: ", "worker callback failed: "};

GameHarness& table() {
  static GameHarness table;
  return table;
}

std::string line(char game_type, const std::vector<std::string>& messages) {
  std::string input(1, game_type);
  for (const std::string& message : messages) input += message + "\n";
  return input;
}

std::string dice(int seat_id, int value) {
  return operation(ludo::OP_SHOW_DICE, fmt::format(R"("playerId":{},"diceNum":{})", seat_id, value));
}

std::string move(int seat_id, int chess_id, int step, ludo::Pos to) {
  return operation(
      ludo::OP_MOVE_CHESS,
      fmt::format(R"("playerId":{},"chessId":{},"step":{},"chessInfos":[{{"boardId":{},"x":{},"y":{}}}])",
                  seat_id, chess_id, step, to.player_id, to.x, to.y));
}

/// A match of two seats with chessmen out, then a roll, a six, a move and a press on the board.
std::vector<std::string> seeds() {
  const std::string start = "[" + snapshot({seat(2, {{3, 1, 5}, {2, 1, 3}}), seat(3, {{3, 1, 3}})}) + "]";
  const std::string turn =
      "[" + operation(ludo::OP_NOTIFY_ROLLDICE, R"("playerId":3)") + "," + dice(3, 6) + "]";
  const std::string walk = "[" + move(3, 1, 2, {3, 1, 5}) + "]";
  return {line(3, {start, turn, walk, "tap 187 333"}), line(2, {start, turn, "tap 100 500", walk}),
          line(1, {start, "[" + dice(2, 3) + "]"}), line(5, {start})};
}

}  // namespace
}  // namespace kelsa::test

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  kelsa::test::seedCorpus(*argc, *argv, kelsa::test::seeds());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kelsa::test;
  if (size == 0) return 0;
  GameHarness& host = table();
  host.log.clear();
  const std::string input(reinterpret_cast<const char*>(data), size);
  namespace ludo = kelsa::ludo;
  host.data(ludo::modeString(static_cast<ludo::vstype>(KELSA_MODE),
                             static_cast<ludo::gametype>(1 + static_cast<unsigned char>(input[0]) % 5)));
  std::istringstream lines(input.substr(1));
  for (std::string message; std::getline(lines, message);) {
    float x = 0;
    float y = 0;
    if (std::sscanf(message.c_str(), "tap %f %f", &x, &y) == 2) {
      host.tap({x, y});
    } else {
      host.data(message);
    }
    host.runFrames(kFramesBetween);
  }
  host.runFrames(kFramesAfter);
  for (const std::string& error : host.log.errors) {
    if (std::ranges::any_of(kGuards, [&](std::string_view guard) { return error.starts_with(guard); })) {
      fault("an exception escaped the game", host.log);
    }
  }
  std::ignore = host.heard();
  return 0;
}
