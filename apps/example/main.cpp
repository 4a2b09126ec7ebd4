// A whole host of the game. It plays the computer in seat 2 against a person in seat 3: it rolls the dice for
// both, presses the person's chessmen when the game waits for a choice, prints what the game says and saves
// the last picture. The tests build it in this tree and against an installed Kelsa.
//
//   example_host [PICTURE [SHARED_FOLDER]]

#include <filesystem>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/engine.h"
#include "ludo/match/entry_module.h"
#include "ludo/view/ludo_game.h"

using namespace kelsa;
using nlohmann::json;

namespace {

// The computer in seat 2 against a person in seat 3, who is in turn (status 3).
constexpr char kSnapshot[] = R"([{"operation": 6, "extInfo": {"playerInfos": [
  {"playerId": 2, "playerType": 0, "status": 1},
  {"playerId": 3, "playerType": 1, "status": 3}]}}])";

constexpr int kPerson = 3;
constexpr int kFramesPerPress = 20;
constexpr int kMostFrames = 100'000;

// Hears the game. It may not call the game back inside these calls, so it keeps what it has to answer.
class Host : public host::GameApp::Logic {
 public:
  void InitFinished(std::string_view /*text*/) override {}
  void SurfaceUpdated() override {}
  void DoTaskInApp(int /*opid*/, std::string_view /*text*/) override {}  // Only names need tasks.
  void SendDataWithCode(int code, std::string_view text) override {
    std::cout << "code " << code << ": " << text << '\n';
    if (code == 0) heard_.emplace_back(text);
    if (code == 2) over = true;
  }

  /// Between frames: rolls for each seat that the game asked to roll.
  void answer(Entry& game) {
    for (const std::string& text : std::exchange(heard_, {})) {
      const json message = json::parse(text);
      if (message.is_object()) {
        grant(message["extInfo"]);
        continue;
      }
      for (const json& operation : message) {
        if (operation["operation"] == 0) game.OnData(roll(operation["extInfo"]["playerId"]));
      }
    }
  }

  bool over = false;

 private:
  std::string roll(int seat) {
    const auto granted = granted_.extract(seat);
    const int value = granted ? granted.mapped() : std::uniform_int_distribution(1, 6)(dice_);
    std::cout << "roll " << seat << ": " << value << (granted ? ", as offered\n" : "\n");
    rolled_[seat] = value;
    return json::array({{{"operation", 1}, {"extInfo", {{"playerId", seat}, {"diceNum", value}}}}}).dump();
  }

  // Operation 101, a lone object: from where the seat's last chessman stood, "step" finishes it. The value
  // just rolled is played first, so what is left then is rolled next time.
  void grant(const json& offer) {
    const int seat = offer["playerId"];
    const int step = std::stoi(offer["step"].get<std::string>());
    const int rolled = rolled_[seat];
    if (rolled != step) granted_[seat] = rolled < step ? step - rolled : step;
  }

  std::vector<std::string> heard_;
  std::mt19937 dice_{6};
  std::map<int, int> rolled_;
  std::map<int, int> granted_;
};

// A press in the next frame, in pixels from the top-left corner.
void press(engine::Engine& engine, Vec2 pixel) {
  const IVec2 screen = engine.GetResolution();
  engine.frame.queueTouch(engine::TouchPoint::fromScreen(engine::TouchType::TT_PRESS, pixel, screen));
}

// The person's finger, which looks where the game draws the chessmen: board space has its origin in the
// middle of the screen and y up.
void pressChessman(engine::Engine& engine, const ludo::LudoGame& board, int chess_id) {
  if (const auto point = board.chessPosition(kPerson, chess_id)) {
    press(engine, Vec2(engine.GetResolution()) / 2.0F + Vec2(point->x, -point->y));
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path picture = argc > 1 ? argv[1] : "board.png";
  const std::filesystem::path shared = argc > 2 ? argv[2] : ".";

  Log log;
  Host host;  // A host::GameApp::Logic: it hears the game's messages and tasks.
  // Offscreen, time moves a frame at a time, as fast as the machine can go.
  engine::ManualClock clock;
  engine::Engine engine(log, {.platform = Platform::Android,
                              .folders = engine::Folders::inAssets(KELSA_ASSETS, shared),
                              .clock = &clock});
  Context context(engine, {.game_app = {.logic = &host}});
  const ludo::LoadedGame game = ludo::loadGame(context);
  Entry& entry = *game.entry;

  entry.Initialize();
  engine.SetResolution({720, 1280});
  entry.OnResizeView(0, 0, 720, 1280);
  entry.OnResume();
  entry.OnData("updateGameType:1:1");
  entry.OnData(kSnapshot);

  for (int frame = 1; !host.over && frame <= kMostFrames; ++frame) {
    if (frame % kFramesPerPress == 0) pressChessman(engine, game.ludogame, frame / kFramesPerPress % 4 + 1);
    clock.advanceFrame();
    engine.runFrame();
    host.answer(entry);
  }
  engine.draw();
  engine::writePng(engine.screen().read(), picture);
  entry.Abort();
  return host.over ? 0 : 1;
}
