#include "framework/context.h"

#include "engine/scene/engine.h"
#include "framework/fake_game_app.h"

namespace kelsa {

Context::Context(engine::Engine& engine, const HostInterfaces& host, DebugSettings debug)
    : engine(engine),
      core(engine),
      log(engine.log),
      host(host),
      basedefine(log),
      kelsadebug(log, core.platform, std::move(debug)),
      kelsajson(log, core.files) {
  if (core.platform == Platform::Android) {
    log.debug_log("init GameApp");
    bridge_ = host.game_app;
  } else if (core.platform == Platform::Windows) {
    fake_game_app_ = std::make_unique<FakeGameApp>(*this);
    bridge_.logic = fake_game_app_.get();
  }
}

}  // namespace kelsa
