// The least that a host has to do. It starts a match, prints what the game says and saves the picture.

#include <iostream>

#include "engine/scene/engine.h"
#include "ludo/match/entry_module.h"

using namespace kelsa;

namespace {

class Host : public host::GameApp::Logic {
  void InitFinished(std::string_view /*text*/) override {}
  void SurfaceUpdated() override {}
  void DoTaskInApp(int /*opid*/, std::string_view /*text*/) override {}  // Only names need tasks.
  void SendDataWithCode(int code, std::string_view text) override {
    std::cout << "code " << code << ": " << text << '\n';
  }
};

// The computer in seat 2 against a person in seat 3, who is in turn (status 3).
constexpr char kSnapshot[] = R"([{"operation": 6, "extInfo": {"playerInfos": [
  {"playerId": 2, "playerType": 0, "status": 1},
  {"playerId": 3, "playerType": 1, "status": 3}]}}])";

}  // namespace

int main(int argc, char** argv) {
  Log log;
  Host host;
  engine::Engine engine(log, {.folders = engine::Folders::besideProgram(".")});
  Context context(engine, {.game_app = {.logic = &host}});
  const auto game = ludo::loadEntryModule(context);

  game->Initialize();
  engine.SetResolution({720, 1280});
  game->OnResizeView(0, 0, 720, 1280);
  game->OnResume();
  game->OnData("updateGameType:1:1");
  game->OnData(kSnapshot);

  for (int frame = 0; frame < 10; ++frame) {
    engine.runFrame();
    engine.draw();
  }
  engine::writePng(engine.screen().read(), argc > 1 ? argv[1] : "board.png");
  game->Abort();
}
