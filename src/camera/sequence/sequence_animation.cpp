/*
 * Passes the textures of an AsyncTexture to a quad and fills in a placeholder when there is no
 * colour image. Play builds a new reader, and Update moves it on and gives the outcome to show,
 * which records it in `shown_`. The ramps run apart from this, through UpdateFps and UpdateAlpha.
 */
#include "camera/sequence/sequence_animation.h"

#include <tuple>

#include "engine/scene/engine.h"

namespace kelsa {

using engine::ShaderEntity::TEXTURE_DIFFUSE;

SequenceAnimation::SequenceAnimation(Context& context, textureloader& loader, emptyimage& placeholder,
                                     const std::string& materialpath)
    : quad(context),
      context_(context),
      loader_(loader),
      placeholder_(placeholder.GetImage()),
      opacity_slot_(
          context.engine.graphics.materials.NewParameterSlot(engine::SlotKind::UNIFORM, "TEXTURE_OPACITY")) {
  quad.SetCull(false);
  std::ignore = quad.CreateResource(materialpath);
  quad.SetParameter(TEXTURE_DIFFUSE, placeholder_);
  quad.SetParameter(opacity_slot_, placeholder_);
}

bool SequenceAnimation::Play(const std::string& imagepath, const std::string& rgbTextureName,
                             const std::optional<std::string>& alphaTextureName, double fps, bool isloop,
                             int beginid, bool keep) {
  this->isloop = isloop;
  originalalpha = realalpha = 1;
  originalfps = realfps = fps;
  // Replacing the reader drops the time, frames and settings of the sequence before.
  imagereader_.emplace(context_, loader_);
  imagereader_->SetKeepSource(keep);
  const auto alpha_path =
      alphaTextureName ? std::optional(imagepath + "/" + *alphaTextureName) : std::nullopt;
  const bool found =
      imagereader_->SequentialLoad(fps, isloop, beginid, imagepath + "/" + rgbTextureName, alpha_path);
  imagereader_->Preloading();
  return found;
}

SequenceAnimation::Progress SequenceAnimation::Update(double dtime) {
  // Before the first Play there is no reader; the default frame then reports not playing and
  // number -1.
  const AsyncTexture::Frame frame = imagereader_ ? imagereader_->Update(dtime) : AsyncTexture::Frame{};
  show(frame.playing && frame.textures.color ? frame.textures : FrameTextures{placeholder_, placeholder_});
  return {frame.playing, frame.number};
}

void SequenceAnimation::show(const FrameTextures& textures) {
  shown_.color = textures.color;
  // A frame without an alpha image leaves the last one on the quad. Colour needs no such test, as
  // Update has already replaced a null one.
  if (textures.alpha) shown_.alpha = textures.alpha;
  quad.SetParameter(TEXTURE_DIFFUSE, shown_.color);
  quad.SetParameter(opacity_slot_, shown_.alpha);
}

void SequenceAnimation::RotateAnimation(float radian) {
  quad.SetLocalRotation(quad.GetLocalRotation() * glm::angleAxis(radian, Vec3(0.0F, 0.0F, 1.0F)));
}

void SequenceAnimation::UpdateFps(double dtime) {
  // The ramp is measured from `originalfps`, not from the last `realfps`, so repeated calls do not
  // compound.
  if (fps_ramp_) realfps = fps_ramp_->advance(dtime, originalfps);
}

void SequenceAnimation::UpdateAlpha(double dtime) {
  if (alpha_ramp_) realalpha = alpha_ramp_->advance(dtime, originalalpha);
}

double SequenceAnimation::Ramp::advance(double dtime, double start) {
  // Elapsed time stops at the ramp's length, which holds the value at the target afterwards.
  elapsed = std::min(time, elapsed + dtime);
  // From 30 to 10 in 2 seconds, 0.5 seconds give 30 - 20 * 0.5 / 2 = 25. A ramp without length
  // jumps to its target instead of dividing by zero.
  return time > 0 ? start - (start - target) * elapsed / time : target;
}

}  // namespace kelsa
