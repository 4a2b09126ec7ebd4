/*
 * Wires one shared LudoGame into a logic and a render controller and gives both to the entry
 * object through its creator functions.
 */
#include "ludo/match/entry_module.h"

#include "framework/kelsamain.h"
#include "ludo/match/logic_controller.h"
#include "ludo/view/ludo_game.h"
#include "ludo/view/render_controller.h"

namespace kelsa::ludo {

LoadedGame loadGame(Context& context) {
  context.basedefine.designwidth = kDesignWidth;
  context.basedefine.is_debug = false;

  auto entry = std::make_unique<kelsamain>(context);
  const auto game = std::make_shared<LudoGame>(context);
  auto logic = std::make_shared<LogicController>(game);
  auto render = std::make_shared<RenderController>(game);
  entry->logicControllerCreator = [logic] { return logic; };
  entry->renderControllerCreator = [render] { return render; };
  // The creators' captures keep the game and the logic alive, so the two references hold only as
  // long as the entry does.
  return {std::move(entry), *game, *logic};
}

std::unique_ptr<Entry> loadEntryModule(Context& context) {
  return loadGame(context).entry;
}

}  // namespace kelsa::ludo
