/*
 * Plays an image sequence and runs the landmark detector on it, passing the result to the overlay
 * and the callbacks. start builds the animation, the detector and the overlay that Update uses;
 * until then advance reports no new frame and Update stops at once.
 */
#include "camera/detect/face_replay_detector.h"

#include "camera/detect/landmarks.h"

namespace kelsa {

void windowsvideodetect_video::start(const std::string& imagedoc, const std::string& imagefile,
                                     const std::string& /*pointfile*/) {
  kept_callbacks_.clear();
  // The landmark detector reads the frames' pixels, so the sequence has to keep them.
  services_.queue.Prev(play(imagedoc, imagefile, /*keep_pixels=*/true));
  landmarks_ = makeLandmarkDetector(context_);
  faces_.clear();
  actioninfos_.clear();
  // With no number stored, the first frame counts as new.
  frameindex_.reset();
  overlay_.emplace(context_, services_.queue, host::kFaceKeyPoints);
}

bool windowsvideodetect_video::Update(double def) {
  if (!advance(def)) return false;
  actioninfos_.resize(KeyPointOverlay::kFaces);
  const engine::TexturePtr texture = GetVideoTexture().color;
  // Without a detector, faces_ stays empty as start left it.
  if (landmarks_) faces_ = detectFaces(*landmarks_, texture->GetSourceStream(), texture->GetSize());
  // Shown before the callbacks run, so the points are drawn as they were detected.
  overlay_->show(&faces_);
  runNewframeCallbacks();
  return true;
}

void windowsvideodetect_video::AddNewframeCallback(const NewframeCallback& func) {
  basedetect::AddNewframeCallback(func);
  kept_callbacks_.push_back(func);
}

void windowsvideodetect_video::RemoveNewframeCallback(const NewframeCallback& func) {
  basedetect::RemoveNewframeCallback(func);
  // Erases all equal copies, so a callback that was added twice loses both here.
  std::erase(kept_callbacks_, func);
}

}  // namespace kelsa
