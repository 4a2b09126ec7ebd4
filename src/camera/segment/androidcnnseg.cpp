/*
 * Initialising makes the native shell and a placeholder texture; each successful run then swaps
 * its mask into that same texture, so a pointer from an earlier Update shows the new mask too.
 */
#include "camera/segment/androidcnnseg.h"

#include "engine/gfx/texture.h"
#include "framework/context.h"

namespace kelsa {

androidcnnseg::androidcnnseg(Context& context)
    : SegWorker(context),
      make_shell_(context.core.platform == Platform::Windows ? context.host.vision.cnn_seg_shell
                                                             : context.host.vision.upper_seg_service) {}

void androidcnnseg::InitCnnSeg(int w, int h) {
  // Returning here leaves initialised_ false, which keeps Update away from the null shell_.
  if (!make_shell_) return;
  shell_ = make_shell_();
  if (seg_type_) shell_->SetType(*seg_type_);
  const std::string model = fullPath(std::string(defined::cnnseg_path).append(defined::cnnseg_modle_use));
  finishInit(shell_->Init(w, h, model), {w, h});
  blank_frame_ = shell_->GetConstTexStream(4, 4, 0);
  shell_->SetSpeedId(1);
  shell_->SetThreshold(-1);
  const IVec2 mask = defined::maskSize({w, h});
  texture_ = std::make_shared<engine::TextureEntity>(shell_->GetConstTexStream(mask.x, mask.y, 0));
}

void androidcnnseg::OnResizeView(int w, int h) {
  if (IVec2(w, h) == size_) return;
  // Goes together with the reset of shell_, since shouldRun is all that Update checks before it
  // uses the shell.
  initialised_ = false;
  shell_.reset();
}

engine::TexturePtr androidcnnseg::Update(const engine::TextureStreamPtr& ts, double /*def*/) {
  if (!shouldRun()) return texture_;
  // A judge can ask for a run before the first frame has come; the blank frame then serves as
  // input.
  if (auto mask = shell_->Run(ts ? ts : blank_frame_)) {
    texture_->SubstituteTextureBuffer(std::move(mask));
    newupd_ = false;
  }
  return texture_;
}

}  // namespace kelsa
