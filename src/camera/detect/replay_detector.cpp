/*
 * Replays an image sequence beside annotations that a worker delivers line by line, line n
 * belonging to frame n. start sets up the worker and its reply; Update shows the current line's
 * faces and runs the callbacks when the frame changes.
 */
#include "camera/detect/replay_detector.h"

#include "camera/entry_of.h"

namespace kelsa {

void windowsvideodetect_file::start(const std::string& imagedoc, const std::string& imagefile,
                                    const std::string& pointfile) {
  services_.queue.Prev(play(imagedoc, imagefile, /*keep_pixels=*/false));
  paserservice_.emplace(context_.core, paserservice_action{context_.core});
  // The point count comes from the parser, so its service has to exist first.
  overlay_.emplace(context_, services_.queue, paserservice_->call(&paserservice_action::GetKeyPointCount));
  faceframes_.clear();
  actioninfos_.clear();
  // No line belongs to frame 0, so GetFaces and GetActions return null until advance stores a real
  // number.
  frameindex_ = 0;
  on_line_ = entryOf(context_).RegisterCallback<Faces, Actions>([this](Faces faces, Actions actions) {
    faceframes_.push_back(std::move(faces));
    // Wraps the line's actions as those of a single person, and keeps both deques equally long.
    actioninfos_.emplace_back().push_back(std::move(actions));
    return true;
  });
  // The reply handle travels with the request, so the callback has to be registered before this.
  paserservice_->send(&paserservice_action::PaserFile, on_line_.reply, kAnnotationSize,
                      annotationPath(imagedoc, pointfile));
}

bool windowsvideodetect_file::Update(double def) {
  const bool is_new = advance(def);
  if (is_new) {
    // Null while the frame's line has not arrived, which hides the points until a later frame.
    overlay_->show(GetFaces());
    runNewframeCallbacks();
  }
  // Runs on calls without a new frame too, so the registry receives each time step once there is a
  // size.
  if (const auto size = GetVideoSize()) {
    services_.segments.Initialize(size->x, size->y);
    services_.segments.Update(nullptr, def);  // The frames' pixels are not kept.
  }
  return is_new;
}

void windowsvideodetect_file::SetDebugPointShow(bool isShow) {
  // Takes effect when the next new frame is shown.
  if (overlay_) overlay_->wanted = isShow;
}

}  // namespace kelsa
