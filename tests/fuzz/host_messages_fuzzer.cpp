// Host messages in one match mode, with frames between them. An input is the game type in its first byte,
// then one message a line; a line "tap x y" presses the screen at that pixel instead. Bad messages are the
// host's fault and are only logged; an exception that escapes the game is ours. The host answers each task a
// few frames after it was asked, as a phone's does.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "ludo/match/mode_string.h"
#include "tests/fuzz/fuzzing.h"
#include "tests/ludo/match/game_harness.h"
#include "tests/support/pixels.h"

namespace kelsa::test {
namespace {

constexpr int kFramesBetween = 4;
constexpr int kFramesAfter = 60;
constexpr int kFramesToAnswer = 3;

/// The game and its host, who draws each picture that it is asked for, and fails every third task.
class Table {
 public:
  GameHarness game;

  /// Forgets the tasks of the input before, which were all answered.
  void clear() {
    game.log.clear();
    game.host.tasks.clear();
    waiting_.clear();
    answered_ = 0;
  }

  void runFrames(int count) {
    for (int i = 0; i < count; ++i) {
      game.runFrames(1);
      ++frame_;
      for (std::size_t task = waiting_.size() + answered_; task < game.host.tasks.size(); ++task) {
        waiting_.push_back({task, frame_ + kFramesToAnswer});
      }
      while (!waiting_.empty() && waiting_.front().due <= frame_) {
        answer(game.host.tasks[waiting_.front().task]);
        waiting_.pop_front();
        ++answered_;
      }
    }
  }

 private:
  struct Waiting {
    std::size_t task;
    long due;
  };

  void answer(const RecordingHost::Task& task) {
    const nlohmann::json asked = nlohmann::json::parse(task.text, nullptr, /*allow_exceptions=*/false);
    const bool done = !asked.contains("dest") || (task.opid % 3 != 0 && draw(asked["dest"]));
    if (Entry* entry = game.context.g_callbackhandle)
      std::ignore = entry->onAppTaskFinish(task.opid, done, "");
  }

  /// A picture at `dest` in the shared folder; false for a `dest` that leads elsewhere.
  bool draw(const nlohmann::json& dest) {
    namespace fs = std::filesystem;
    if (!dest.is_string()) return false;
    const fs::path place = fs::path(dest.get<std::string>()).lexically_normal();
    if (!place.is_relative() || !place.has_filename() || *place.begin() == "..") return false;
    const fs::path file = game.root.path() / place;
    fs::create_directories(file.parent_path());
    engine::writePng(solidImage({6, 4}, kRed), file);
    return true;
  }

  std::deque<Waiting> waiting_;
  std::size_t answered_ = 0;
  long frame_ = 0;
};

Table& table() {
  static Table table;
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

/// A match of two seats with chessmen out, their names (as a local match and as the server send them), then a
/// roll, a six, a move and a press on the board.
std::vector<std::string> seeds() {
  const std::string start = "[" + snapshot({seat(2, {{3, 1, 5}, {2, 1, 3}}), seat(3, {{3, 1, 3}})}) + "]";
  const std::string names = "[" + operation(ludo::OP_SHOW_NAME, R"("playerId":2,"name":"Ada")") + "," +
                            operation(ludo::OP_SHOW_NAME, R"("playerId":3)", R"("name":"Zoë")") + "]";
  const std::string turn =
      "[" + operation(ludo::OP_NOTIFY_ROLLDICE, R"("playerId":3)") + "," + dice(3, 6) + "]";
  const std::string walk = "[" + move(3, 1, 2, {3, 1, 5}) + "]";
  return {line(3, {start, names, turn, walk, "tap 187 333"}),
          line(2, {start, names, turn, "tap 100 500", walk}), line(1, {start, "[" + dice(2, 3) + "]"}),
          line(5, {start})};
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
  Table& table = kelsa::test::table();
  table.clear();
  GameHarness& host = table.game;
  const int caught = host.log.caught();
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
    table.runFrames(kFramesBetween);
  }
  table.runFrames(kFramesAfter);
  if (host.log.caught() != caught) fault("an exception escaped the game", host.log);
  std::ignore = host.heard();
  return 0;
}
