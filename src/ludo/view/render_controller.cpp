/*
 * Holds back frames and touches until OnWindowCreated() has run, and again after another
 * Preload().
 */
#include "ludo/view/render_controller.h"

#include "framework/context.h"
#include "ludo/view/ludo_game.h"

namespace kelsa::ludo {

void RenderController::Preload() {
  window_created_ = false;
  game_->Preload();
}

void RenderController::OnWindowCreated() {
  const BaseConstants& base = game_->context.basedefine;
  // The screen size and scale are filled in before Initialize(), and the flag that lets frames
  // through is set last.
  game_->ludodefined = {base.screenwidth, base.screenhight, static_cast<float>(base.globalscale)};
  game_->Initialize();
  window_created_ = true;
}

void RenderController::OnUpdate(double dt) {
  if (window_created_) game_->Update(dt);
}

void RenderController::OnTouch(const engine::TouchInfo& touchInfo) {
  if (window_created_) game_->OnTouch(touchInfo);
}

}  // namespace kelsa::ludo
