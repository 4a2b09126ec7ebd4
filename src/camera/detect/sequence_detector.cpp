/*
 * Wraps one looping image sequence as a video source and tells when its frame number changes.
 * Before play, the queries give empty results, SetShow does nothing and advance returns false.
 */
#include "camera/detect/sequence_detector.h"

#include <utility>

namespace kelsa {

FrameTextures SequenceDetector::GetVideoTexture() const {
  return animation_ ? animation_->GetCurrentTexture() : FrameTextures{};
}

std::optional<IVec2> SequenceDetector::GetVideoSize() const {
  const engine::TexturePtr texture = GetVideoTexture().color;
  return texture ? std::optional(texture->GetSize()) : std::nullopt;
}

void SequenceDetector::SetShow(bool isShow) {
  if (animation_) animation_->SetShow(isShow);
}

SequenceAnimation& SequenceDetector::play(const std::string& imagedoc, const std::string& imagefile,
                                          bool keep_pixels) {
  // Destroys an earlier animation, so a reference from a previous play must not be used after
  // this.
  animation_.emplace(context_, services_.loader, services_.placeholder, defiend::blit_material_path);
  animation_->Play(imagedoc, imagefile, std::nullopt, kFps, /*isloop=*/true, /*beginid=*/1, keep_pixels);
  return *animation_;
}

bool SequenceDetector::advance(double def) {
  if (!animation_) return false;
  const int frame = animation_->Update(def).frame;
  // exchange stores the new number and yields the old one: 4 after 4 gives false, 5 after 4 gives
  // true. An empty index differs from any number.
  return std::exchange(frameindex_, frame) != frame;
}

std::string SequenceDetector::annotationPath(const std::string& imagedoc, const std::string& pointfile) {
  // For "p.txt", the folders "a" and "a/" both give "a/p.txt"; an empty folder gives "p.txt"
  // rather than a path from the root.
  return imagedoc.empty() || imagedoc.ends_with('/') ? imagedoc + pointfile : imagedoc + "/" + pointfile;
}

}  // namespace kelsa
